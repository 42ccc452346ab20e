// SPDX-License-Identifier: GPL-3.0-or-later
// The ending signals: ignored ones stay ignored, handled ones end the program.
#include "platform/terminal/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The exit status of a child that arms the restore and then gets `sent`,
// with `ignored` set to SIG_IGN before it started.
int StatusAfterSignal(int ignored, int sent) {
  const pid_t child = fork();
  if (child == 0) {
    if (ignored != 0) signal(ignored, SIG_IGN);
    const int fd = open("/dev/null", O_WRONLY);
    platform::ArmTerminalRestore(fd, termios{});
    raise(sent);
    _exit(7);  // still running
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(TerminalRestoreTest, IgnoredSignalsStayIgnored) {
  for (int signal : {SIGHUP, SIGTERM, SIGQUIT}) {
    const int status = StatusAfterSignal(signal, signal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "signal " << signal;
  }
}

TEST(TerminalRestoreTest, HandledSignalsEndTheProgram) {
  // Ended by the signal itself, so a shell sees 128 + its number (130 for SIGINT).
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    const int status = StatusAfterSignal(signal == SIGHUP ? SIGTERM : SIGHUP, signal);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
  }
}

}  // namespace
