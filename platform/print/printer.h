// SPDX-License-Identifier: GPL-3.0-or-later
// The printer output of the word lists. The DOS printer names (LPT1, LPT2,
// LPT3, PRN) are the system's print queue: the text is piped, as UTF-8, to the
// print command (lp, or the words of KELVARON_PRINT_COMMAND), started without
// a shell. NUL discards the text. Any other name is a file in the current
// folder (or on a drive), written in code page 437; a link, a FIFO or device,
// or a file nobody may write is refused with 5. Every call returns its
// outcome as the file calls do.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_result_fwd.h"

namespace platform {

enum class PrinterKind : uint8_t { Queue, Discard, File };

// Which kind of output a device name (any case) stands for.
PrinterKind PrinterKindOf(std::string_view deviceName);

// The print command and its arguments: KELVARON_PRINT_COMMAND split at blanks,
// or "lp" when the variable is unset or holds only blanks.
std::vector<std::string> PrintCommand();

class Printer {
 public:
  Printer() = default;
  ~Printer();  // closes without a result
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // 152 when the print command cannot be started; the file errors for a file.
  FileResult<> Open(std::string_view deviceName);
  // The text and CR LF. 160 when the print command has closed its input, or
  // has taken none of it for 10 seconds. While the command does not take the
  // text, any key cancels the print (Cancelled then says so; no problem).
  FileResult<> WriteLine(std::string_view cp437);
  // 160 when the print command ends with a failure, or does not end within 10
  // seconds; after the first second of waiting any key cancels it.
  FileResult<> Close();
  bool IsOpen() const { return open_; }
  // Drops a cancelled print: closes without an outcome, stopping the print command.
  void Abandon() { CloseQuietly(); }
  // Whether a key cancelled the print while the command kept it waiting.
  bool Cancelled() const { return cancelled_; }

 private:
  void CloseQuietly();
  FileResult<> WriteToQueue(std::string_view bytes);
  // Waits for the print command to end: its failure, or nothing when it ended
  // well or was cancelled.
  FileResult<> AwaitCommandEnd();
  // Ends the print command given up on: nothing when a key cancelled the print,
  // otherwise a device write fault.
  FileResult<> GiveUpCommand(pid_t child, bool byKey);
  FileProblem Failure(int number) const { return IoProblem(deviceName_, number); }

  bool open_ = false;
  PrinterKind kind_ = PrinterKind::Discard;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string deviceName_;
  bool cancelled_ = false;
};

}  // namespace platform
