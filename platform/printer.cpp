// The printer output over a pipe to the print command, a file, or nothing.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/cp437.h"
#include "platform/dos_files.h"

// Sends code page 437 lines to a print command, to a file or nowhere, as the device name decides
// on opening. Open leaves a descriptor, and for a queue also a child process; WriteLine feeds the
// descriptor, and Close gives it up and collects the command's exit status. Writing or closing
// while nothing is open yields kIoNotOpen. A nonzero SimulatedFailure is returned before anything
// is written or closed.
extern char** environ;

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kQueueNames{"LPT1", "LPT2", "LPT3", "PRN"};

bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is supplied for callers that turn errno into a
    // result.
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    // A write may take only part: if 4 of 10 bytes went out, the next round sends the other 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The queue takes UTF-8; the control codes of the layout (CR, LF, form feed)
// stay what they are rather than becoming their screen glyphs.
std::string QueueText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    const auto code = static_cast<uint8_t>(c);
    // Codes below 0x80 are the same byte in UTF-8; a higher one such as 0x82 (é) becomes several
    // bytes.
    if (code < 0x80) out.push_back(c);
    else AppendUtf8(out, Cp437ToUnicode(code));
  }
  return out;
}

// Starts the command with its standard input from a pipe and its output
// thrown away, so its messages do not land on the screen; -1 when it cannot start.
int StartCommand(pid_t& child) {
  const std::vector<std::string> words = PrintCommand();
  std::vector<char*> argv;
  // These pointers reach into words, which must stay unchanged until the spawn has returned.
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int ends[2];
  // Close-on-exec keeps the pipe's write end out of the command, which would otherwise hold its
  // own input open and never see the end. The dup2 copy on standard input does not carry the flag.
  if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (failed != 0) {
    ::close(ends[1]);
    // Close and CloseQuietly wait only for a child above 0, so a failed start leaves them nothing
    // to wait for.
    child = -1;
    return -1;
  }
  return ends[1];
}

// Whether the command ended well.
bool WaitForCommand(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // Death by a signal counts as failure, just like a nonzero exit status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PrinterKind PrinterKindOf(std::string_view deviceName) {
  for (std::string_view queue : kQueueNames)
    if (SameDosName(deviceName, queue)) return PrinterKind::Queue;
  return SameDosName(deviceName, "NUL") ? PrinterKind::Discard : PrinterKind::File;
}

std::vector<std::string> PrintCommand() {
  std::vector<std::string> words;
  if (const char* setting = std::getenv("KELVARON_PRINT_COMMAND")) {
    std::istringstream in(setting);
    for (std::string word; in >> word;) words.push_back(word);
  }
  if (words.empty()) words.emplace_back("lp");
  return words;
}

Printer::~Printer() { CloseQuietly(); }

FileResult<> Printer::Open(std::string_view deviceName) {
  deviceName_ = deviceName;
  if (const int planned = SimulatedFailure()) return Failure(planned);
  // Reopening first finishes the previous output, which includes waiting for its command to end.
  CloseQuietly();
  kind_ = PrinterKindOf(deviceName);
  switch (kind_) {
    case PrinterKind::Discard: break;
    case PrinterKind::Queue:
      // A command that closes its input early must fail the write, not end the program.
      ::signal(SIGPIPE, SIG_IGN);
      fd_ = StartCommand(child_);
      if (fd_ < 0) return Failure(kIoDriveNotReady);
      break;
    case PrinterKind::File: {
      const DosPath where = ResolveDosName(deviceName);
      if (where.error != 0) return Failure(where.error);
      fd_ = ::open(where.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd_ < 0) return Failure(IoResultFromErrno(errno, true));
      break;
    }
  }
  // Reached only on success; after a failed start or open, CloseQuietly has already left this
  // false.
  open_ = true;
  return {};
}

FileResult<> Printer::WriteLine(std::string_view cp437) {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!open_) return Failure(kIoNotOpen);
  if (kind_ == PrinterKind::Discard) return {};
  std::string line(cp437);
  line += "\r\n";
  if (kind_ == PrinterKind::Queue) {
    if (!WriteAllBytes(fd_, QueueText(line))) return Failure(kIoDeviceWriteFault);
  } else if (!WriteAllBytes(fd_, line)) {
    return Failure(IoResultFromErrno(errno, true));
  }
  return {};
}

FileResult<> Printer::Close() {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!open_) return Failure(kIoNotOpen);
  // The pipe must close before the wait below, because a command reading to the end of its input
  // would otherwise never finish. Discard has no descriptor and counts as closed.
  const bool fileClosed = fd_ < 0 || ::close(fd_) == 0;
  const int closeErrno = errno;
  fd_ = -1;
  // Cleared before the outcome is known, so a Close that reports a failure still leaves the
  // printer closed.
  open_ = false;
  if (kind_ == PrinterKind::Queue) {
    const bool printed = child_ > 0 && WaitForCommand(child_);
    child_ = -1;
    if (!printed) return Failure(kIoDeviceWriteFault);
  }
  if (!fileClosed) return Failure(IoResultFromErrno(closeErrno, true));
  return {};
}

void Printer::CloseQuietly() {
  // Closing comes before waiting here too. The resets to -1 make a repeated call harmless.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) WaitForCommand(child_);
  child_ = -1;
  open_ = false;
}

}  // namespace platform
