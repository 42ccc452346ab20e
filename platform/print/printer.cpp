// SPDX-License-Identifier: GPL-3.0-or-later
// The printer output over a pipe to the print command, a file, or nothing.
#include "platform/print/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/console/console.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"
#include "platform/text/cp437.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kQueueNames{"LPT1", "LPT2", "LPT3", "PRN"};

// How long the print command may go without taking text (or, at the end,
// without ending) before the print is given up as a device write fault; a key
// cancels the wait at any time.
constexpr std::chrono::seconds kQueueStallLimit{10};
// A command that ends within this time is waited for without looking at the
// keys, so that a key typed for the next screen is not taken as a cancel.
constexpr std::chrono::milliseconds kQuietWait{1000};
constexpr int kPollStepMs = 50;


bool WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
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
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int ends[2];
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
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Ends a command that is no longer wanted and collects it.
void StopCommand(pid_t child) {
  ::kill(child, SIGTERM);
  int status = 0;
  for (int step = 0; step < 20; ++step) {
    if (::waitpid(child, &status, WNOHANG) != 0) return;
    ::usleep(kPollStepMs * 1000);
  }
  ::kill(child, SIGKILL);
  WaitForCommand(child);
}

enum class QueueWait { Ready, Cancelled, Stalled };

// Waits until `ready()` holds, looking at the keys (any key cancels) once the
// quiet time is over, and giving up after the stall limit.
template <class Ready>
QueueWait WaitForQueue(Ready&& ready) {
  const auto start = std::chrono::steady_clock::now();
  while (!ready()) {
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited >= kQuietWait && PollKeyPair()) return QueueWait::Cancelled;
    if (waited >= kQueueStallLimit) return QueueWait::Stalled;
  }
  return QueueWait::Ready;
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
  CloseQuietly();
  cancelled_ = false;
  kind_ = PrinterKindOf(deviceName);
  switch (kind_) {
    case PrinterKind::Discard: break;
    case PrinterKind::Queue:
      // A command that closes its input early must fail the write, not end the program.
      ::signal(SIGPIPE, SIG_IGN);
      fd_ = StartCommand(child_);
      if (fd_ < 0) return Failure(kIoDriveNotReady);
      // A command that stops reading must not hold the screen: writes wait in
      // WriteToQueue, where a key cancels them.
      ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
      break;
    case PrinterKind::File: {
      const DosPath where = ResolveDosName(deviceName);
      if (where.error != 0) return Failure(where.error);
      // A print never follows a link, never waits on a FIFO or device, and never
      // replaces a file that nobody may write.
      struct stat st {};
      if (::lstat(where.path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0))
        return Failure(kIoAccessDenied);
      int result = 0;
      fd_ = OpenDataFile(where.path, O_WRONLY | O_CREAT | O_TRUNC, result);
      if (fd_ < 0) return Failure(result);
      break;
    }
  }
  open_ = true;
  return {};
}

FileResult<> Printer::WriteLine(std::string_view cp437) {
  if (cancelled_) return {};
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!open_) return Failure(kIoNotOpen);
  if (kind_ == PrinterKind::Discard) return {};
  std::string line(cp437);
  line += "\r\n";
  if (kind_ == PrinterKind::Queue) {
    return WriteToQueue(QueueText(line));
  } else if (!WriteAllBytes(fd_, line)) {
    return Failure(IoResultFromErrno(errno, true));
  }
  return {};
}

FileResult<> Printer::Close() {
  if (const int planned = SimulatedFailure()) return Failure(planned);
  if (!open_) return Failure(kIoNotOpen);
  const bool fileClosed = fd_ < 0 || ::close(fd_) == 0;
  const int closeErrno = errno;
  fd_ = -1;
  open_ = false;
  if (kind_ == PrinterKind::Queue) {
    if (FileResult<> ended = AwaitCommandEnd(); !ended) return ended;
  }
  if (!fileClosed) return Failure(IoResultFromErrno(closeErrno, true));
  return {};
}

FileResult<> Printer::WriteToQueue(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) return Failure(kIoDeviceWriteFault);
    const QueueWait wait = WaitForQueue([&] {
      pollfd writable{fd_, POLLOUT, 0};
      return ::poll(&writable, 1, kPollStepMs) != 0;
    });
    if (wait == QueueWait::Ready) continue;
    return GiveUpCommand(std::exchange(child_, -1), wait == QueueWait::Cancelled);
  }
  return {};
}

FileResult<> Printer::GiveUpCommand(pid_t child, bool byKey) {
  StopCommand(child);
  if (byKey) {
    cancelled_ = true;
    return {};
  }
  return Failure(kIoDeviceWriteFault);
}

FileResult<> Printer::AwaitCommandEnd() {
  if (child_ <= 0) return Failure(kIoDeviceWriteFault);
  int status = 0;
  const QueueWait wait = WaitForQueue([&] {
    const pid_t ended = ::waitpid(child_, &status, WNOHANG);
    if (ended == 0) ::usleep(kPollStepMs * 1000);
    return ended != 0;
  });
  const pid_t child = std::exchange(child_, -1);
  if (wait != QueueWait::Ready) return GiveUpCommand(child, wait == QueueWait::Cancelled);
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return Failure(kIoDeviceWriteFault);
  return {};
}

void Printer::CloseQuietly() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // A command that is still busy is not waited for: the print was dropped.
  if (child_ > 0) StopCommand(child_);
  child_ = -1;
  open_ = false;
}

}  // namespace platform
