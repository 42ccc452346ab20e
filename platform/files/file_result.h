// SPDX-License-Identifier: GPL-3.0-or-later
// What a file call gives back: its value, or the problem that stopped it (the
// result number, the file's name and what more there is to say about it).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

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

// The value of a file call, or its problem. A problem converts to any
// FileResult, so a caller passes it up with `return result.Problem();`.
template <class T = void>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : outcome_(std::move(value)) {}  // NOLINT: a value is a success
  FileResult(FileProblem problem) : outcome_(std::move(problem)) {}  // NOLINT: as is a problem

  bool Ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  const FileProblem& Problem() const { return std::get<1>(outcome_); }

  T& Value() & { return std::get<0>(outcome_); }
  const T& Value() const& { return std::get<0>(outcome_); }
  T&& Value() && { return std::get<0>(std::move(outcome_)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }

 private:
  std::variant<T, FileProblem> outcome_;
};

// A call with no value: success, or its problem.
template <>
class [[nodiscard]] FileResult<void> {
 public:
  FileResult() = default;
  FileResult(FileProblem problem) : problem_(std::move(problem)) {}  // NOLINT: a problem is a failure

  bool Ok() const { return !problem_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const FileProblem& Problem() const { return *problem_; }

 private:
  std::optional<FileProblem> problem_;
};

}  // namespace platform
