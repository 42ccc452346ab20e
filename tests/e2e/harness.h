// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program in a pseudo-terminal and reads its screen back through libvterm.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// Safety nets only: a healthy run answers in milliseconds.
inline constexpr std::chrono::milliseconds kDefaultTimeout = 30s;

// Where the test programs are built.
std::string BuildPath(std::string_view relative);

struct ProgramOptions {
  std::string path;
  std::vector<std::string> args;
  // "NAME=value" sets or overrides a variable, a bare "NAME" removes it. Applied
  // after the defaults (TERM, LANG and LC_ALL C.UTF-8, KELVARON_TEST_MARKERS=1).
  std::vector<std::string> env;
  std::string workingDir;  // empty: the test's own
  std::string term = "xterm-256color";
  int rows = 25;
  int cols = 80;
};

struct ScreenCell {
  char32_t ch = U' ';  // a never-written cell reads as a blank
  int fg = 7;          // PC colour index 0-15 (the default foreground reads as 7)
  int bg = 0;          // PC colour index 0-15 (the default background reads as 0)
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

struct CursorPosition {
  int row = 1;  // 1-based
  int col = 1;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

class PtySession {
 public:
  explicit PtySession(const ProgramOptions& options);
  ~PtySession();  // ends the program with SIGKILL if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // False when the program could not be started.
  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Waits for the next ready marker not yet taken; false on timeout or when the
  // program ended first.
  bool WaitForReady(std::chrono::milliseconds timeout = kDefaultTimeout);
  void SendKeys(std::string_view bytes);
  // Sets the window size (the kernel sends SIGWINCH) and resizes the screen.
  void Resize(int rows, int cols);
  void SendSignal(int signal);

  std::string Text(int row) const;  // UTF-8, 1-based row, every column
  ScreenCell CellAt(int row, int col) const;  // 1-based
  CursorPosition Cursor() const;

  // Exit code of a normal exit, 128 + signal number after a signal, -1 on timeout.
  int WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);

  // Bytes (markers removed) written between the previous marker and the one the
  // last WaitForReady returned: the program's answer to the last keys.
  const std::string& LastOutput() const { return lastOutput_; }
  // Bytes received after the latest marker seen (what follows the last wait).
  const std::string& OutputSinceReady() const { return pending_; }
  // Every byte received so far, markers removed.
  const std::string& AllOutput() const { return allOutput_; }
  int MarkersSeen() const { return markersSeen_; }
  int Bells() const { return bells_; }

 private:
  struct Vt;
  bool Pump(std::chrono::milliseconds timeout);  // false once the pty closed
  void Consume(std::string_view bytes);
  void PassOn(std::string_view bytes);
  void Reap(bool block);

  pid_t pid_ = -1;
  int master_ = -1;
  bool closed_ = false;
  bool reaped_ = false;
  int status_ = 0;
  std::unique_ptr<Vt> vt_;
  std::string held_;  // the start of a marker, perhaps
  int markersSeen_ = 0;
  int markersTaken_ = 0;
  std::vector<std::string> segments_;  // output before each marker
  std::string pending_;                // output since the last marker
  std::string lastOutput_;
  std::string allOutput_;
  int bells_ = 0;
};

}  // namespace e2e
