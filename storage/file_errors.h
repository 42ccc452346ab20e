// File-error reporting: every file call's result number is checked; a failure
// on a data file shows "File error N. message", waits 3 seconds and ends the program.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// The exit status of a program ended by a file error (usage errors are 2,
// every other ending 0).
inline constexpr int kFatalFileErrorStatus = 1;

// The number of a data file whose contents are out of range (ReportDamagedFile).
inline constexpr int kDamagedFileNumber = 200;

// The message of a result number ("Unknown error" for unlisted numbers).
std::string_view IoErrorMessage(int number);

// Reads (and clears) the pending result number of the file layer; on a failure
// reports it and ends the program with exit status 1. A result that names files
// (two spellings of one name) adds them after the message and ": ". `fileName`
// is the DOS name of the file the call was on, named (with its full path) on
// standard error after the end, with advice for the common cases.
void CheckFileResult(std::string_view fileName = {});

// Reads (and clears) the pending result number; the message is empty for 0.
// Shows nothing. Used by the printer path.
void DescribeIoError(std::string& message, int& number);

// A data file whose contents are out of range: reported like a file error with
// number 200 and a message naming the file and what is wrong, e.g.
// "Damaged file abcl.kv3: pile 17 in entry 5". Ends the program.
[[noreturn]] void ReportDamagedFile(std::string_view fileName, std::string_view what);

}  // namespace storage
