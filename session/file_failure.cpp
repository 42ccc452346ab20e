// SPDX-License-Identifier: GPL-3.0-or-later
// The one place a failed file call ends the program: the report on the
// screen, the pause, and the line for standard error after the end.
#include "session/file_failure.h"

#include <string>

#include "platform/console/console.h"
#include "platform/files/dos_files.h"
#include "platform/text/cp437.h"
#include "storage/file_errors.h"
#include "storage/index_entry.h"
#include "storage/word_file.h"
#include "storage/word_record.h"

#include "install_dirs.h"  // generated: the install folders

namespace session {
namespace {

using storage::kEnglishIndexName;
using storage::kForeignIndexName;
using storage::kWordFileName;

constexpr int kFileErrorPauseMs = 3000;

bool IsVocabularyFile(std::string_view name) {
  return platform::SameDosName(name, kWordFileName) || platform::SameDosName(name, kEnglishIndexName) ||
         platform::SameDosName(name, kForeignIndexName);
}

// The folder a file lies in, for the command that mends it there.
std::string FolderOf(std::string_view fileName) {
  std::string path = platform::FullPathOf(fileName);
  const size_t slash = path.rfind('/');
  path.resize(slash == std::string::npos ? 0 : slash);
  return path.empty() ? std::string(".") : path;
}

// A vocabulary file that is short, cut, empty or damaged is mended by building
// the vocabulary again; the learner's lesson file is not at fault then. Only a
// whole word file with fewer words than the lesson file asks for (a word list
// that lost words since the learner started) is told as such, and no advice
// ever has a learner's file removed.
std::string RebuildAdvice(int number, std::string_view fileName) {
  const std::string build = "kelvaron-vocab build WORDS.tsv --dir " + platform::Cp437ToUtf8(FolderOf(fileName));
  const bool wordFile = platform::SameDosName(fileName, kWordFileName);
  if (wordFile && number == platform::kIoReadPastEnd && storage::ReadWordFileHeader())
    return "the vocabulary holds fewer words than the learner's lesson file: build it again with every word "
           "the learner had (" + build + ")";
  if (wordFile) return "the vocabulary is damaged: rebuild it from its word list: " + build;
  return "the index does not match the vocabulary: rebuild the vocabulary from its word list: " + build;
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
    case platform::kDamagedFileNumber:
      return RebuildAdvice(number, fileName);
    case platform::kIoAccessDenied:
      // Refused for what stands in the file's place, not for its rights.
      if (platform::NamesSomethingElse(fileName))
        return "not a file of the vocabulary but a FIFO, device, folder or link in its place: put the files back "
               "or rebuild the vocabulary from its word list: kelvaron-vocab build WORDS.tsv --dir " +
               platform::Cp437ToUtf8(FolderOf(fileName));
      [[fallthrough]];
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

}  // namespace

// On a new line: "File error N. message", two line ends, 3 seconds, then exit
// status 1, so that a script running the trainer sees the failure.
// The message stays on the terminal after the end, so the user can still read
// what went wrong; the line for standard error follows once the terminal is restored.
void EndOnFileProblem(const platform::FileProblem& problem) {
  const std::string message = storage::ProblemMessage(problem);
  platform::SetExitNote(ExitNoteFor(problem.number, message, problem.fileName));
  std::string text = "\r\nFile error ";
  text += std::to_string(problem.number);
  text += ". ";
  text += message;
  text += "\r\n\r\n";
  platform::Write(text);
  platform::Delay(kFileErrorPauseMs);
  platform::ExitProgram(kFileErrorExitStatus, /*keepScreen=*/true);
}

}  // namespace session
