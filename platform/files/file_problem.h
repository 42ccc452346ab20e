// SPDX-License-Identifier: GPL-3.0-or-later
// The problem that stopped a file call: the result number, the file's name and
// what more there is to say about it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The number of a data file whose contents are out of range; 1..199 are the
// numbers of the file layer and of the devices.
inline constexpr int kDamagedFileNumber = 200;

struct FileProblem {
  int number = 0;
  std::string fileName;  // the DOS name the call was on; may be empty
  // For a clash, the two names that both match ("ABCL.KV3 and abcl.kv3 both
  // match Abcl.kv3"); for a damaged file, what is wrong ("pile 17 in entry 5").
  std::string detail;

  bool IsDamage() const { return number == kDamagedFileNumber; }
};

// A failed call on the named file.
inline FileProblem IoProblem(std::string_view fileName, int number, std::string_view detail = {}) {
  return {number, std::string(fileName), std::string(detail)};
}
// A file whose contents are out of range.
inline FileProblem DamagedFile(std::string_view fileName, std::string_view what) {
  return {kDamagedFileNumber, std::string(fileName), std::string(what)};
}

}  // namespace platform
