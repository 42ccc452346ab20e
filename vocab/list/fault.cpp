// SPDX-License-Identifier: GPL-3.0-or-later
// Collecting and describing the faults of a word list.
#include "vocab/list/fault.h"

namespace vocab {
namespace {

// Keeps the faults in the order they were added and puts them into words. Errors and rejects are
// counted as they go in and warnings are worked out as the remainder, so whatever adds a fault
// must keep those counters in step with the vector.
std::string Counted(int n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

}  // namespace

void FaultList::Error(Position at, std::string message) {
  // Errors past kMaxErrors are dropped, so the count stops at 100; warnings and rejects are still
  // taken.
  if (Full()) return;
  faults_.push_back({Severity::Error, at, std::move(message)});
  ++errors_;
}

void FaultList::Warning(Position at, std::string message) {
  faults_.push_back({Severity::Warning, at, std::move(message)});
}

void FaultList::Reject(Position at, std::string message) {
  faults_.push_back({Severity::Reject, at, std::move(message)});
  ++rejects_;
}

std::string DescribeFault(std::string_view sourceName, const Fault& fault, bool strict, const PlaceNamer& place) {
  // strict matters only to a Warning; a Reject is worded as an error either way.
  const bool error = fault.severity != Severity::Warning || strict;
  std::string text(sourceName);
  if (fault.at.line > 0)
    text += ":" + (place ? place(fault.at) : std::to_string(fault.at.line) + ":" + std::to_string(fault.at.column));
  text += (error ? ": error: " : ": warning: ") + fault.message;
  // One line each, whatever a library put in its message.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

std::string CountFaults(int errors, int warnings) {
  std::string text;
  if (errors > 0) text = Counted(errors, "error");
  if (warnings > 0) text += (text.empty() ? "" : ", ") + Counted(warnings, "warning");
  return text;
}

}  // namespace vocab
