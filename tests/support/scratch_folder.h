// A fresh folder under the system's temporary folder for a test to work in.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace storage_test {

// Enter makes the folder and makes it the current folder; Leave goes back to
// the folder Enter started from and removes this one with all it holds.
class ScratchFolder {
 public:
  // False when no folder could be made; the current folder then stays as it was.
  [[nodiscard]] bool Enter(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return false;
    start_ = std::filesystem::current_path();
    path_ = pattern;
    std::filesystem::current_path(path_);
    return true;
  }

  void Leave() {
    if (path_.empty()) return;
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(path_);
    path_.clear();
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path start_;
  std::filesystem::path path_;
};

}  // namespace storage_test
