// The table of result numbers and messages, and the fatal report of a failed file call.
#include "storage/file_errors.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/dos_files.h"

namespace storage {
namespace {

struct IoError {
  int number;
  std::string_view message;
};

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

constexpr int kDamagedFileNumber = 200;

// On a new line: "File error N. message", two line ends, 3 seconds, exit 0.
// The message stays on the terminal after the end, so the user can still read
// what went wrong.
[[noreturn]] void ShowFatalFileError(int number, std::string_view message) {
  std::string text = "\r\nFile error ";
  text += std::to_string(number);
  text += ". ";
  text += message;
  text += "\r\n\r\n";
  platform::Write(text);
  platform::Delay(3000);
  platform::ExitProgram(0, /*keepScreen=*/true);
}

}  // namespace

std::string_view IoErrorMessage(int number) {
  for (const IoError& e : kIoErrors)
    if (e.number == number) return e.message;
  return "Unknown error";
}

void CheckFileResult() {
  const int number = platform::TakeIoResult();
  const std::string detail = platform::TakeIoResultDetail();
  if (number == 0) return;
  std::string message(IoErrorMessage(number));
  if (!detail.empty()) message += ": " + detail;
  ShowFatalFileError(number, message);
}

void DescribeIoError(std::string& message, int& number) {
  number = platform::TakeIoResult();
  message = number == 0 ? std::string() : std::string(IoErrorMessage(number));
}

void ReportDamagedFile(std::string_view fileName, std::string_view what) {
  std::string message = "Damaged file ";
  message += fileName;
  message += ": ";
  message += what;
  ShowFatalFileError(kDamagedFileNumber, message);
}

}  // namespace storage
