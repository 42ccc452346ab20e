// SPDX-License-Identifier: GPL-3.0-or-later
// The faults found in a word list: where each lies and what it is, errors and warnings in reading order.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vocab {

// A place in a word list: line and column from 1, the column counted in characters.
// Line 0 is the list as a whole. A reader of records instead of lines (a note of a
// package) numbers its records as lines and names them with its own PlaceNamer.
struct Position {
  int line = 0;
  int column = 0;
};

// A Reject is a fault of one row that keeps it from becoming a word, not the list
// from being read: the build may leave the row out (--skip), so it is reported as an
// error or a warning as the build decides, and never counts towards kMaxErrors.
enum class Severity { Error, Warning, Reject };

// Why a row (a line, a note, an entry) cannot become a word, in the order a summary names them.
enum class RejectReason { TooLong, Empty, NotInCodePage, Cloze };

struct Fault {
  Severity severity = Severity::Error;
  Position at;
  std::string message;
};

// A long broken list gives a fault per line; the first ones tell enough to start on.
inline constexpr int kMaxErrors = 100;

class FaultList {
 public:
  void Error(Position at, std::string message);
  void Warning(Position at, std::string message);
  void Reject(Position at, std::string message);
  // Once kMaxErrors errors are in, reading stops.
  bool Full() const { return errors_ >= kMaxErrors; }
  int Errors() const { return errors_; }
  int Warnings() const { return static_cast<int>(faults_.size()) - errors_ - rejects_; }
  int Rejects() const { return rejects_; }
  const std::vector<Fault>& All() const { return faults_; }

 private:
  std::vector<Fault> faults_;
  int errors_ = 0;
  int rejects_ = 0;
};

// The text that names a place after the source's name: "note 1583:Back" for "4:7".
using PlaceNamer = std::function<std::string(Position)>;

// "words.tsv:4:7: error: English: 23 characters, at most 20 fit"; strict reports
// warnings as errors. Without a namer the place is LINE:COLUMN.
std::string DescribeFault(std::string_view sourceName, const Fault& fault, bool strict, const PlaceNamer& place = {});

// "2 errors, 1 warning"; nothing for none of either.
std::string CountFaults(int errors, int warnings);

}  // namespace vocab
