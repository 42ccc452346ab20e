// SPDX-License-Identifier: GPL-3.0-or-later
// Pseudo-terminal runner: forks the program on a pty and feeds its output to libvterm.
#include "tests/e2e/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/text/cp437.h"

// Runs a program as the child of a pseudo-terminal and lets tests type to it and look at its
// screen. Pump reads the child's output, Consume cuts the ready markers out of it, and PassOn
// hands the rest to libvterm, whose cells Text and CellAt read with rows and columns counted from
// 1. Nothing reads in the background: after SendKeys the screen stays as it was until Pump runs,
// usually through WaitForReady or WaitForExit. Markers are counted as seen and as taken, so one
// that arrives early is kept for a later wait.
extern char** environ;

namespace e2e {
namespace {

// ESC occurs only at the start of the marker. Consume relies on this: after a failed match only
// the current byte can begin a new one.
constexpr std::string_view kReadyMarker = "\x1b]7777;ready\x07";

// PC colour order differs from the ANSI one: blue/red and cyan/brown swap.
constexpr std::array<int, 8> kAnsiToPc{0, 4, 2, 6, 1, 5, 3, 7};

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without limit.
std::chrono::milliseconds Remaining(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? left : std::chrono::milliseconds(0);
}

// Replaces a variable, or only removes it when the entry has no equals sign. The comparison
// includes the sign, so setting LANG leaves LANGUAGE alone.
void SetVariable(std::vector<std::string>& env, const std::string& entry) {
  const auto eq = entry.find('=');
  const std::string name = entry.substr(0, eq);
  std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
  if (eq != std::string::npos) env.push_back(entry);
}

}  // namespace

std::string BuildPath(std::string_view relative) {
  return std::string(KELVARON_BUILD_DIR) + "/" + std::string(relative);
}

// The callback table lives here because libvterm keeps a pointer to it, so it must last as long as
// the terminal.
struct PtySession::Vt {
  VTerm* term = nullptr;
  VTermScreen* screen = nullptr;
  VTermScreenCallbacks callbacks{};

  ~Vt() {
    if (term) vterm_free(term);
  }

  // Gives a colour as 0 to 15 in PC order, or -1 if it is none of the sixteen. The defaults count
  // as 7 on 0.
  int PcIndex(VTermColor color, bool foreground) const {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
      return foreground ? 7 : 0;
    if (VTERM_COLOR_IS_INDEXED(&color)) {
      const int i = color.indexed.idx;
      // Bit 3 is the bright bit and stays; only the low three bits are mapped. Index 9, bright
      // red, becomes 8 | 4 = 12.
      if (i < 16) return (i & 8) | kAnsiToPc[static_cast<size_t>(i & 7)];
      return -1;
    }
    for (int i = 0; i < 16; ++i) {
      VTermColor p;
      vterm_state_get_palette_color(vterm_obtain_state(term), i, &p);
      if (p.rgb.red == color.rgb.red && p.rgb.green == color.rgb.green && p.rgb.blue == color.rgb.blue)
        return (i & 8) | kAnsiToPc[static_cast<size_t>(i & 7)];
    }
    return -1;
  }
};

PtySession::PtySession(const ProgramOptions& options) : vt_(std::make_unique<Vt>()) {
  vt_->term = vterm_new(options.rows, options.cols);
  vterm_set_utf8(vt_->term, 1);
  vt_->screen = vterm_obtain_screen(vt_->term);
  vt_->callbacks.bell = [](void* self) {
    ++static_cast<PtySession*>(self)->bells_;
    return 1;
  };
  vterm_screen_set_callbacks(vt_->screen, &vt_->callbacks, this);
  vterm_screen_enable_altscreen(vt_->screen, 1);
  vterm_screen_reset(vt_->screen, 1);
  // Answers to the program's queries (cursor reports and the like) go back to it.
  vterm_output_set_callback(
      vt_->term,
      [](const char* s, size_t len, void* self) {
        // Looked up on each call, since master_ is opened only after this callback is registered.
        const int fd = static_cast<PtySession*>(self)->master_;
        while (len > 0) {
          const ssize_t n = write(fd, s, len);
          if (n <= 0 && errno != EINTR) return;
          if (n > 0) {
            s += n;
            len -= static_cast<size_t>(n);
          }
        }
      },
      this);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  // LINES and COLUMNS from the runner's own terminal could contradict the size given to the pty.
  for (const char* name : {"LINES", "COLUMNS", "LANGUAGE", "LC_CTYPE", "TMUX", "STY"})
    SetVariable(env, name);
  SetVariable(env, "TERM=" + options.term);
  SetVariable(env, "LANG=C.UTF-8");
  SetVariable(env, "LC_ALL=C.UTF-8");
  SetVariable(env, "KELVARON_TEST_MARKERS=1");
  // The trainer under test keeps its courses in the test's own folder, never in
  // the home of whoever runs the tests; a test that cares names its own.
  const std::filesystem::path folder =
      options.workingDir.empty() ? std::filesystem::current_path() : std::filesystem::path(options.workingDir);
  SetVariable(env, "XDG_DATA_HOME=" + (folder / "data-home").string());
  // Applied last, so a test's entries win over all the settings above.
  for (const auto& entry : options.env) SetVariable(env, entry);

  std::vector<std::string> argStrings{options.path};
  argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
  // The pointers refer to the strings' own storage, so argStrings must be complete before they are
  // taken and stay unchanged until execve.
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.cols);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
  // Without this a second trainer would inherit the first one's master, and closing it here would
  // no longer hang up the first.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  pid_ = fork();
  if (pid_ == 0) {
    // Only a session leader can take a controlling terminal, so setsid has to come before
    // TIOCSCTTY.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0) _exit(126);
    // The program starts as from a user's shell, whatever the test runner
    // ignored (a runner in the background ignores SIGINT and SIGQUIT): it keeps
    // signals that were ignored at its start ignored.
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP}) signal(sig, SIG_DFL);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held the slave side open, reading the master would never report the end, and
  // closed_ would stay false.
  close(slave);
  if (pid_ < 0) {
    close(master_);
    master_ = -1;
  }
}

PtySession::~PtySession() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::PassOn(std::string_view bytes) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  allOutput_.append(bytes);
  vterm_input_write(vt_->term, bytes.data(), bytes.size());
}

// Takes the markers out of the stream; a marker split over two reads is held
// back until it is complete or proves to be something else.
void PtySession::Consume(std::string_view bytes) {
  std::string out;
  for (const char b : bytes) {
    // The length of held_ is also the position of the next marker byte to match. After ESC ] 7 an
    // 8 fails the match, and the three held bytes go to out ahead of it.
    if (b == kReadyMarker[held_.size()]) {
      held_.push_back(b);
      if (held_.size() == kReadyMarker.size()) {
        held_.clear();
        // Text in front of the marker is passed on first, so that it belongs to the segment the
        // marker closes.
        PassOn(out);
        out.clear();
        ++markersSeen_;
        segments_.push_back(std::move(pending_));
        pending_.clear();
      }
      continue;
    }
    out += held_;
    held_.clear();
    if (b == kReadyMarker[0]) held_.push_back(b);
    else out.push_back(b);
  }
  PassOn(out);
}

// True means that more may come, even if the time ran out with nothing read; false means that the
// stream is finished or cannot be polled.
bool PtySession::Pump(std::chrono::milliseconds timeout) {
  if (closed_ || master_ < 0) return false;
  pollfd p{master_, POLLIN, 0};
  const int ready = poll(&p, 1, static_cast<int>(timeout.count()));
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return true;
  std::array<char, 65536> buffer;
  const ssize_t n = read(master_, buffer.data(), buffer.size());
  if (n > 0) {
    Consume(std::string_view(buffer.data(), static_cast<size_t>(n)));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  closed_ = true;  // EIO: every holder of the slave side is gone
  return false;
}

bool PtySession::WaitForReady(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // One read may bring several markers. With 3 seen and 1 taken the loop is skipped, segments_[1]
  // becomes the last output and 2 are then taken.
  while (markersSeen_ <= markersTaken_) {
    if (Remaining(deadline).count() == 0 || !Pump(Remaining(deadline))) return false;
  }
  lastOutput_ = segments_[static_cast<size_t>(markersTaken_)];
  ++markersTaken_;
  return true;
}

void PtySession::SendKeys(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void PtySession::Resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // The emulator changes size before the program is told, so the redraw that follows meets a
  // screen of the new size.
  vterm_set_size(vt_->term, rows, cols);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::SendSignal(int signal) {
  // Once the child is reaped its process number may belong to another process, so nothing is sent.
  if (pid_ > 0 && !reaped_) kill(pid_, signal);
}

std::string PtySession::Text(int row) const {
  int rows = 0, cols = 0;
  vterm_get_size(vt_->term, &rows, &cols);
  std::string out;
  for (int col = 0; col < cols; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(vt_->screen, VTermPos{row - 1, col}, &cell);
    platform::AppendUtf8(out, cell.chars[0] ? cell.chars[0] : U' ');
    // A wide character fills several cells: one of width 2 at column 4 makes the loop go on at
    // column 6.
    if (cell.width > 1) col += cell.width - 1;
  }
  return out;
}

ScreenCell PtySession::CellAt(int row, int col) const {
  VTermScreenCell cell{};
  ScreenCell out;
  // A position outside the screen yields a default ScreenCell.
  if (vterm_screen_get_cell(vt_->screen, VTermPos{row - 1, col - 1}, &cell) == 0) return out;
  out.ch = cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
  out.fg = vt_->PcIndex(cell.fg, true);
  out.bg = vt_->PcIndex(cell.bg, false);
  out.bold = cell.attrs.bold;
  out.blink = cell.attrs.blink;
  out.reverse = cell.attrs.reverse;
  return out;
}

CursorPosition PtySession::Cursor() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_->term), &pos);
  return {pos.row + 1, pos.col + 1};
}

void PtySession::Reap(bool block) {
  if (reaped_ || pid_ <= 0) return;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  if (r == pid_) {
    reaped_ = true;
    // Follows the shell's convention: an exit with 1 gives 1, death by SIGKILL gives 128 + 9 =
    // 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
}

int PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Read everything the program still writes, then collect its status.
  while (!closed_ && Remaining(deadline).count() > 0) Pump(std::min(Remaining(deadline), 50ms));
  while (!reaped_ && Remaining(deadline).count() > 0) {
    Reap(false);
    if (!reaped_) Pump(std::min(Remaining(deadline), 10ms));
  }
  Reap(false);
  // -1 means the child had not ended in time; it is left running, and the destructor kills it.
  return reaped_ ? status_ : -1;
}

}  // namespace e2e
