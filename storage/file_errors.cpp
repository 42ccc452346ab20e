// SPDX-License-Identifier: GPL-3.0-or-later
// The table of result numbers and their messages, and the words of a problem.
#include "storage/file_errors.h"

#include <array>
#include <string>

namespace storage {
namespace {

// Turns a failed file operation into the words shown to the user. A result number is looked up in
// one constant table, and a problem's text is built either from that message or, for a damaged
// file, from the file's name and the detail alone.
struct IoError {
  int number;
  std::string_view message;
};

// The size must match the rows: with fewer rows, the spare ones would hold number 0 and an empty
// message, so a lookup of 0 would no longer give "Unknown error".
constexpr std::array<IoError, 29> kIoErrors{{
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "File access denied - invalid i/o mode"},
    {6, "Invalid file handle - file variable trashed"},
    {12, "Invalid file access code - filemode invalid"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error - read past end of file"},
    {101, "Disk write error - disk full"},
    {102, "File not assigned"},
    {103, "Not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length"},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
}};

}  // namespace

// The view points at a string literal, so it stays valid after the call.
std::string_view IoErrorMessage(int number) {
  for (const IoError& e : kIoErrors)
    if (e.number == number) return e.message;
  return "Unknown error";
}

std::string ProblemMessage(const platform::FileProblem& problem) {
  std::string message;
  // Damage is tested first because its text leaves out the number's message.
  if (problem.IsDamage()) {
    message = "Damaged file ";
    message += problem.fileName;
    message += ": ";
    message += problem.detail;
    return message;
  }
  message = IoErrorMessage(problem.number);
  // Number 101 without detail gives just "Disk write error - disk full", with no trailing colon.
  if (!problem.detail.empty()) message += ": " + problem.detail;
  return message;
}

}  // namespace storage
