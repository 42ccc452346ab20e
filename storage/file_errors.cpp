// The table of result numbers and messages, and the fatal report of a failed file call.
#include "storage/file_errors.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "storage/index_entry.h"
#include "storage/word_record.h"

#ifndef KELVARON_INSTALLED_SAMPLE_DIR
#define KELVARON_INSTALLED_SAMPLE_DIR "/usr/share/kelvaron/ostrel"
#endif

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

bool IsVocabularyFile(std::string_view name) {
  return platform::SameDosName(name, kWordFileName) || platform::SameDosName(name, kEnglishIndexName) ||
         platform::SameDosName(name, kForeignIndexName);
}

// What the user can do about the common failures; empty where there is no advice.
std::string AdviceFor(int number, std::string_view fileName) {
  const bool hasDrive = fileName.size() >= 2 && fileName[1] == ':';
  const char drive = hasDrive ? fileName[0] : ' ';
  const bool driveIsLetter = (drive >= 'a' && drive <= 'z') || (drive >= 'A' && drive <= 'Z');
  const std::string variable =
      "KELVARON_DRIVE_" + std::string(1, static_cast<char>(drive >= 'a' && drive <= 'z' ? drive - 32 : drive));
  if (number == platform::kIoInvalidDrive && hasDrive) {
    if (!driveIsLetter) return "a drive is a letter, A to Z";
    return "set " + variable + " to the folder that stands for drive " + std::string(1, drive);
  }
  if (number == platform::kIoDriveNotReady && hasDrive && driveIsLetter)
    return "the folder " + variable + " names does not exist";
  if (!IsVocabularyFile(fileName)) return {};
  switch (number) {
    case platform::kIoFileNotFound:
      return "no vocabulary here: make one with 'kelvaron-vocab build WORDS.tsv', or name a folder "
             "holding one in KELVARON_VOCABULARY; the sample vocabulary installs into " KELVARON_INSTALLED_SAMPLE_DIR;
    case platform::kIoReadPastEnd:
      return "the learner's lesson file was made for another word list: start the learner again "
             "by removing NAMEl.kv3 and signing in anew";
    case platform::kIoAccessDenied:
    case platform::kIoWriteProtected:
      return "the vocabulary is read-only: edit words in a copy you may write";
    default:
      return {};
  }
}

// The line for standard error: the file with its full path, the error, and advice.
std::string ExitNoteFor(int number, std::string_view message, std::string_view fileName) {
  std::string note = "kelvaron: ";
  if (!fileName.empty()) {
    note += platform::FullPathOf(fileName);
    note += ": ";
  }
  note += "file error ";
  note += std::to_string(number);
  note += ": ";
  note += platform::Cp437ToUtf8(message);
  if (const std::string advice = AdviceFor(number, fileName); !advice.empty()) {
    note += "; ";
    note += advice;
  }
  return note;
}

// On a new line: "File error N. message", two line ends, 3 seconds, then exit
// status 1, so that a script running the trainer sees the failure.
// The message stays on the terminal after the end, so the user can still read
// what went wrong; the line for standard error follows once the terminal is restored.
[[noreturn]] void ShowFatalFileError(int number, std::string_view message, std::string_view fileName) {
  platform::SetExitNote(ExitNoteFor(number, message, fileName));
  std::string text = "\r\nFile error ";
  text += std::to_string(number);
  text += ". ";
  text += message;
  text += "\r\n\r\n";
  platform::Write(text);
  platform::Delay(3000);
  platform::ExitProgram(kFatalFileErrorStatus, /*keepScreen=*/true);
}

}  // namespace

std::string_view IoErrorMessage(int number) {
  for (const IoError& e : kIoErrors)
    if (e.number == number) return e.message;
  return "Unknown error";
}

void CheckFileResult(std::string_view fileName) {
  const int number = platform::TakeIoResult();
  const std::string detail = platform::TakeIoResultDetail();
  if (number == 0) return;
  std::string message(IoErrorMessage(number));
  if (!detail.empty()) message += ": " + detail;
  ShowFatalFileError(number, message, fileName);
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
  ShowFatalFileError(kDamagedFileNumber, message, fileName);
}

}  // namespace storage
