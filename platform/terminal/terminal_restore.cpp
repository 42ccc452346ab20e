// SPDX-License-Identifier: GPL-3.0-or-later
// Signal and crash handlers that restore the terminal with async-signal-safe calls only.
#include "platform/terminal/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

constexpr std::array<int, 4> kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// The signals the key loop acts on, each told by one byte through a pipe.
constexpr std::array<std::pair<int, TerminalSignal>, 3> kToldSignals{{
    {SIGWINCH, TerminalSignal::Resize},
    {SIGTSTP, TerminalSignal::Suspend},
    {SIGCONT, TerminalSignal::Continue},
}};

// Filled before any handler can run and read only by them.
struct RestoreState {
  int fd = -1;
  termios shellModes{};
  std::array<char, 512> bytes{};
  size_t length = 0;
  std::array<struct sigaction, 32> previous{};
};
RestoreState restoreState;
std::atomic<bool> armed{false};
// The pipe's ends, both non-blocking: a full pipe has told enough already.
std::array<int, 2> signalPipe{-1, -1};
struct sigaction suspendAction{};

void RestoreNow() {
  if (!armed.exchange(false)) return;
  size_t written = 0;
  while (written < restoreState.length) {
    const ssize_t n = write(restoreState.fd, restoreState.bytes.data() + written, restoreState.length - written);
    if (n <= 0) break;  // a hung-up terminal takes nothing; the modes still go back
    written += static_cast<size_t>(n);
  }
  tcsetattr(restoreState.fd, TCSAFLUSH, &restoreState.shellModes);
}

void PutBackPrevious(int signal) {
  if (signal > 0 && static_cast<size_t>(signal) < restoreState.previous.size())
    sigaction(signal, &restoreState.previous[static_cast<size_t>(signal)], nullptr);
}

void OnEndingSignal(int signal) {
  RestoreNow();
  // Ended by the signal itself, so the parent sees why; the default action
  // ends the program whatever handler was there before.
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

void OnCrash(int signal, siginfo_t* info, void*) {
  RestoreNow();
  PutBackPrevious(signal);
  // A fault repeats when the handler returns; a sent signal must be sent again.
  if (info == nullptr || info->si_code <= 0) raise(signal);
}

void AtExit() { RestoreNow(); }

void OnToldSignal(int signal) {
  const int savedErrno = errno;
  for (const auto& [told, what] : kToldSignals) {
    if (told != signal) continue;
    const char byte = static_cast<char>(what);
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
  }
  errno = savedErrno;
}

void InstallToldSignals() {
  if (pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnToldSignal;
  action.sa_flags = SA_RESTART;
  for (const auto& [signal, what] : kToldSignals) {
    struct sigaction previous{};
    // A suspend ignored by whoever started the program (a shell without job
    // control) stays ignored; the terminal's suspend key then stays off too.
    if (signal == SIGTSTP && sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
    if (signal == SIGTSTP) suspendAction = action;
  }
}

}  // namespace

void SetTerminalResetBytes(std::string_view resetBytes) {
  const size_t length = std::min(resetBytes.size(), restoreState.bytes.size());
  std::copy_n(resetBytes.data(), length, restoreState.bytes.data());
  restoreState.length = length;
}

void ArmTerminalRestore(int fd, const termios& shellModes) {
  static bool installed = false;
  restoreState.fd = fd;
  restoreState.shellModes = shellModes;
  restoreState.length = 0;
  armed = true;
  if (installed) return;
  installed = true;
  std::atexit(AtExit);
  struct sigaction action{};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnEndingSignal;
  for (int signal : kEndingSignals) {
    struct sigaction& previous = restoreState.previous[static_cast<size_t>(signal)];
    // A signal ignored by whoever started the program stays ignored (nohup, trap '').
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, &previous);
  }
  struct sigaction crash{};
  sigemptyset(&crash.sa_mask);
  crash.sa_sigaction = OnCrash;
  crash.sa_flags = SA_SIGINFO;
  for (int signal : kCrashSignals)
    sigaction(signal, &crash, &restoreState.previous[static_cast<size_t>(signal)]);
  InstallToldSignals();
}

void DisarmTerminalRestore() { armed = false; }

int TerminalSignalFd() { return signalPipe[0]; }

std::optional<TerminalSignal> TakeTerminalSignal() {
  char byte = 0;
  if (signalPipe[0] < 0 || read(signalPipe[0], &byte, 1) != 1) return std::nullopt;
  return static_cast<TerminalSignal>(byte);
}

bool SuspendKeyWanted() { return suspendAction.sa_handler == OnToldSignal; }

void StopUntilContinued() {
  if (!SuspendKeyWanted()) return;
  struct sigaction stop{};
  sigemptyset(&stop.sa_mask);
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Stops here until continued; a process group no shell looks after is not
  // stopped at all (the kernel drops the signal), and the program goes on.
  raise(SIGTSTP);
  sigaction(SIGTSTP, &suspendAction, nullptr);
}

}  // namespace platform
