// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the system's temporary folder for a test or a benchmark to work in.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace storage_test {

// Make makes the folder; Enter makes it and makes it the current folder. Leave
// (or the end of the object) goes back to the folder Enter started from and
// removes this one with all it holds.
class ScratchFolder {
 public:
  ScratchFolder() = default;
  ~ScratchFolder() { Leave(); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // False when no folder could be made.
  [[nodiscard]] bool Make(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    path_ = pattern;
    return true;
  }

  // False when no folder could be made; the current folder then stays as it was.
  [[nodiscard]] bool Enter(std::string_view prefix) {
    if (!Make(prefix)) return false;
    start_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    return true;
  }

  void Leave() {
    if (path_.empty()) return;
    std::error_code ignored;
    if (!start_.empty()) std::filesystem::current_path(start_, ignored);
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
    start_.clear();
  }

  const std::filesystem::path& path() const { return path_; }
  // The path of a file in the folder.
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path start_;
  std::filesystem::path path_;
};

}  // namespace storage_test
