// SPDX-License-Identifier: GPL-3.0-or-later
// What a file call gives back: its value, or the problem that stopped it.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "platform/files/file_problem.h"
#include "platform/files/file_result_fwd.h"

namespace platform {

// The value of a file call, or its problem. A problem converts to any
// FileResult, so a caller passes it up with `return result.Problem();`.
template <class T>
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
