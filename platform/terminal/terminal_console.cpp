// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal backend: start-up, key reading, showing the screen, and the exits.
#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <errno.h>  // program_invocation_short_name
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>

#include "platform/speech/speech.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminal_terminfo.h"

namespace platform {
namespace {

// Written before each wait for a key when KELVARON_TEST_MARKERS=1, so that
// end-to-end tests know the screen is complete.
constexpr std::string_view kReadyMarker = "\x1b]7777;ready\x07";
// xterm's eight-bit input off, so that ALT + letter arrives as ESC + letter.
constexpr std::string_view kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr std::string_view kMetaSendsEscapeOff = "\x1b[?1036l";
constexpr std::string_view kLocaleNotice = "accented letters need a UTF-8 locale, for example LANG=C.UTF-8";
// ALT-Q and Ctrl-C still act while the notice shows; every other key is dropped.
constexpr KeyPair kAltQ{0, 0x10};
constexpr int kInterruptStatus = 128 + SIGINT;
// How long curses waits for the rest of a key sequence after ESC.
constexpr int kEscapeDelayMs = 25;
// A blocking read that keeps failing means the terminal is gone.
constexpr int kFailedReadsBeforeHangUp = 3;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A byte of an eight-bit character set; one the locale does not know stays
// out of code page 437 too, so it sounds the bell.
int32_t CharacterOfLocale(int byte) {
  const wint_t ch = btowc(byte);
  return ch == WEOF ? 0xFFFD : static_cast<int32_t>(ch);
}

std::unique_ptr<TerminalConsole> terminalConsole;

// Takes the character set from the environment (only LC_CTYPE: number formats
// and letter cases stay the C ones). A UTF-8 locale that is not installed still
// means a UTF-8 terminal. Returns whether the terminal speaks UTF-8.
bool UseTerminalCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) == "UTF-8") return true;
  std::string wanted;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      wanted = value;
      break;
    }
  }
  std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
  if (wanted.find("utf-8") == std::string::npos && wanted.find("utf8") == std::string::npos) return false;
  return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

std::string TooSmallNotice(int rows, int cols) {
  return "Please enlarge the terminal to 80x25 (now " + std::to_string(cols) + "x" + std::to_string(rows) +
         "); ALT-Q quits.";
}

// The terminal's suspend key (Ctrl-Z as the shell set it) sends SIGTSTP; its
// interrupt and quit keys stay off, so Ctrl-C reaches the program as a key.
void TurnSuspendKeyOn(int fd) {
  if (!SuspendKeyWanted()) return;
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(fd, TCSADRAIN, &modes);
  def_prog_mode();  // curses puts these modes back after a suspend
}

// What the console has shown before the program's first screen: nothing.
const VideoMemory& NothingShown() {
  static const VideoMemory blank;
  return blank;
}

}  // namespace

TerminalConsole::TerminalConsole(int outFd, TerminalCaps caps, std::vector<KeyBinding> bindings,
                                 bool testMarkers)
    : outFd_(outFd),
      painter_(std::move(caps)),
      decoder_(std::move(bindings)),
      testMarkers_(testMarkers),
      lastScreen_(&NothingShown()) {}

void TerminalConsole::Send(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = write(outFd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; SIGHUP ends the program
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void TerminalConsole::CheckSize() {
  // After a resize curses repaints its own (blank) window once; let it do so
  // now, before the painter draws, rather than over the painter's work later,
  // and without its clear: the painter's drawing clears anyway.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  clearok(stdscr, FALSE);
  refresh();
  // The window's size from the terminal: curses holds to LINES and COLUMNS of
  // the environment, which a shell may have exported at another size.
  winsize size{};
  const bool known = ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
  const int rows = known ? size.ws_row : LINES;
  const int cols = known ? size.ws_col : COLS;
  tooSmall_ = rows < kScreenRows || cols < kScreenCols;
  painter_.Invalidate();
  if (!tooSmall_) return;
  std::string out;
  painter_.PaintNotice(TooSmallNotice(rows, cols), cols, out);
  Send(out);
}

void TerminalConsole::Suspend() {
  std::string out;
  painter_.ResetAttributes(out);
  Send(out);
  keypad(stdscr, FALSE);
  endwin();  // the shell's modes and its screen back
  Send(kMetaSendsEscapeOff);
  StopUntilContinued();
  // The shell may have changed the size or the modes meanwhile; its continue
  // and any resize are answered by this one repaint.
  while (TakeTerminalSignal()) {
  }
  refresh();  // curses' full-screen mode and the program's modes again
  keypad(stdscr, TRUE);
  Send(kMetaSendsEscapeOn);
  CheckSize();
  Show(*lastScreen_);
}

void TerminalConsole::Resume() {
  // Continued after a stop the program did not ask for (SIGSTOP): the shell
  // may have put its own modes back.
  reset_prog_mode();
  Send(kMetaSendsEscapeOn);
  CheckSize();
  Show(*lastScreen_);
}

void TerminalConsole::TakeSignals() {
  while (const std::optional<TerminalSignal> told = TakeTerminalSignal()) {
    switch (*told) {
      case TerminalSignal::Resize: queued_.push_back({DecodedKey::Kind::Resize, {}}); break;
      case TerminalSignal::Suspend: queued_.push_back({DecodedKey::Kind::Suspend, {}}); break;
      case TerminalSignal::Continue: queued_.push_back({DecodedKey::Kind::Continue, {}}); break;
    }
  }
}

bool TerminalConsole::WaitForInputOrSignal() {
  std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {TerminalSignalFd(), POLLIN, 0}}};
  const nfds_t count = fds[1].fd < 0 ? 1 : 2;
  while (poll(fds.data(), count, -1) < 0 && errno == EINTR) {
  }
  if (count == 2 && fds[1].revents != 0) {
    TakeSignals();
    return false;
  }
  return true;
}

void TerminalConsole::Show(const VideoMemory& screen) {
  lastScreen_ = &screen;
  if (tooSmall_) return;
  update_.clear();
  painter_.Paint(screen, update_);
  Send(update_);
}

// Bytes, not curses' wide characters: curses swallows the keys that follow a
// byte that is not UTF-8 (or not of the locale) until its buffer overflows.
void TerminalConsole::WaitForInput() {
  int result = ERR;
  if (const auto deadline = decoder_.Deadline()) {
    timeout(static_cast<int>(std::max<int64_t>(0, *deadline - NowMs())));
    result = getch();
  } else {
    // Waiting happens here, not in curses, so that a signal told just before
    // the wait still ends it.
    timeout(0);
    result = getch();
    for (int failures = 0; result == ERR;) {
      if (failures == kFailedReadsBeforeHangUp) Exit(0, false, *lastScreen_);
      if (testMarkers_ && failures == 0) Send(kReadyMarker);
      if (!WaitForInputOrSignal()) return;
      result = getch();
      if (result == ERR) ++failures;
    }
  }
  std::vector<DecodedKey>& keys = decoded_;
  keys.clear();
  const int64_t now = NowMs();
  if (result == ERR) decoder_.Tick(now, keys);
  else if (result >= KEY_MIN) decoder_.Feed({TerminalInput::Kind::KeyCode, result, now}, keys);
  else if (painter_.Caps().utf8 || result < 0x80) decoder_.Feed({TerminalInput::Kind::Byte, result, now}, keys);
  else decoder_.Feed({TerminalInput::Kind::Character, CharacterOfLocale(result), now}, keys);
  queued_.insert(queued_.end(), keys.begin(), keys.end());
}

std::optional<KeyPair> TerminalConsole::NextQueuedKey() {
  while (!queued_.empty()) {
    const DecodedKey key = queued_.front();
    queued_.pop_front();
    switch (key.kind) {
      case DecodedKey::Kind::Key:
        if (!tooSmall_) return key.pair;
        // Quick quit, as on every screen: the lesson in progress is not saved.
        if (key.pair == kAltQ) Exit(0, false, *lastScreen_);
        break;  // typed blind while the notice shows: dropped
      case DecodedKey::Kind::Bell:
        Bell();
        break;
      case DecodedKey::Kind::Break:
        // Ctrl-C ends as an interrupt does, with the shell's status for one.
        Exit(kInterruptStatus, false, *lastScreen_);
      case DecodedKey::Kind::Resize:
        CheckSize();
        Show(*lastScreen_);
        break;
      case DecodedKey::Kind::Suspend:
        Suspend();
        break;
      case DecodedKey::Kind::Continue:
        Resume();
        break;
    }
  }
  return std::nullopt;
}

KeyPair TerminalConsole::ReadKey(const VideoMemory& screen) {
  Show(screen);
  for (;;) {
    if (const std::optional<KeyPair> key = NextQueuedKey()) return *key;
    WaitForInput();
  }
}

bool TerminalConsole::TakeWaitingInput() {
  TakeSignals();
  timeout(0);
  const int result = getch();
  std::vector<DecodedKey> keys;
  const int64_t now = NowMs();
  if (result == ERR) {
    // A lone ESC becomes the ESC key once its window has passed.
    if (const auto deadline = decoder_.Deadline(); deadline && *deadline <= now) decoder_.Tick(now, keys);
  } else if (result >= KEY_MIN) {
    decoder_.Feed({TerminalInput::Kind::KeyCode, result, now}, keys);
  } else if (painter_.Caps().utf8 || result < 0x80) {
    decoder_.Feed({TerminalInput::Kind::Byte, result, now}, keys);
  } else {
    decoder_.Feed({TerminalInput::Kind::Character, CharacterOfLocale(result), now}, keys);
  }
  queued_.insert(queued_.end(), keys.begin(), keys.end());
  return result != ERR;
}

std::optional<KeyPair> TerminalConsole::PollKey(const VideoMemory& screen) {
  Show(screen);
  for (;;) {
    if (const std::optional<KeyPair> key = NextQueuedKey()) return key;
    if (!TakeWaitingInput()) return NextQueuedKey();
  }
}

void TerminalConsole::Bell() { beep(); }

void TerminalConsole::Delay(int milliseconds, const VideoMemory& screen) {
  Show(screen);
  // The pause waits on the signals' pipe, so that a suspend or a resize is
  // answered at once; it still lasts its time, the time stopped not counted.
  // Keys typed meanwhile wait for the next read.
  for (int64_t left = milliseconds; left > 0;) {
    const int64_t start = NowMs();
    pollfd signals{TerminalSignalFd(), POLLIN, 0};
    const bool told = poll(&signals, signals.fd < 0 ? 0 : 1, static_cast<int>(left)) > 0;
    left -= NowMs() - start;
    while (told) {
      const std::optional<TerminalSignal> signal = TakeTerminalSignal();
      if (!signal) break;
      switch (*signal) {
        case TerminalSignal::Resize: CheckSize(); Show(*lastScreen_); break;
        case TerminalSignal::Suspend: Suspend(); break;
        case TerminalSignal::Continue: Resume(); break;
      }
    }
  }
}

void TerminalConsole::Flush(const VideoMemory& screen) { Show(screen); }

void TerminalConsole::Exit(int code, bool keepScreen, const VideoMemory& screen) {
  // Where the terminal has an alternate screen, the program runs on it: the
  // last screen (quick quit's DONE, a file error) is shown there, and leaving it
  // gives the shell's screen back as it was.
  const bool alternateScreen = !Capability("smcup").empty() && !Capability("rmcup").empty();
  std::string out;
  if (alternateScreen && keepScreen && !tooSmall_) painter_.Paint(screen, out);
  painter_.ResetAttributes(out);
  Send(out);
  keypad(stdscr, FALSE);
  endwin();
  Send(kMetaSendsEscapeOff);
  if (!alternateScreen) {
    // endwin has left the full-screen mode; what stays is drawn on the one screen.
    out = painter_.Caps().clear;
    if (keepScreen) painter_.PaintKeptScreen(screen, out);
    Send(out);
  }
  DisarmTerminalRestore();
  if (!ExitNote().empty()) std::fprintf(stderr, "%s\n", ExitNote().c_str());
  if (const std::string speech = StopSpeech(); !speech.empty()) std::fprintf(stderr, "%s\n", speech.c_str());
  std::exit(code);
}

bool StartTerminal(std::string& whyNot) {
  if (isatty(STDIN_FILENO) == 0) {
    whyNot = "standard input is not a terminal";
    return false;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    whyNot = "standard output is not a terminal";
    return false;
  }
  const char* termName = std::getenv("TERM");
  if (termName == nullptr || *termName == '\0') {
    whyNot = "the TERM variable is not set";
    return false;
  }
  const bool utf8 = UseTerminalCharacterSet();
  // The program runs all the same, in ASCII; the line stays below the shell's
  // output once the full-screen mode is left.
  if (!utf8) std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, kLocaleNotice.data());

  termios shellModes{};
  tcgetattr(STDOUT_FILENO, &shellModes);
  ArmTerminalRestore(STDOUT_FILENO, shellModes);
  SCREEN* screen = newterm(termName, stdout, stdin);
  if (screen == nullptr) {
    DisarmTerminalRestore();
    whyNot = "unknown terminal type \"" + std::string(termName) + "\"";
    return false;
  }
  set_term(screen);
  TerminalCaps caps = ReadTerminalCaps(utf8);
  // NO_COLOR (any value but empty): the attributes of a terminal without colours.
  if (const char* noColor = std::getenv("NO_COLOR"); noColor != nullptr && *noColor != '\0') caps.colors = 0;
  if (caps.cursorTo.empty() || caps.clear.empty()) {
    endwin();
    delscreen(screen);
    DisarmTerminalRestore();
    tcsetattr(STDOUT_FILENO, TCSAFLUSH, &shellModes);
    whyNot = "terminal type \"" + std::string(termName) + "\" cannot place the cursor";
    return false;
  }
  raw();  // ^Q, ^S and ^C reach the program as keys
  TurnSuspendKeyOn(STDOUT_FILENO);
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  typeahead(-1);
  set_escdelay(kEscapeDelayMs);
  // curses enters the full-screen mode; the painter's first drawing clears it.
  clearok(curscr, FALSE);
  clearok(newscr, FALSE);
  clearok(stdscr, FALSE);
  refresh();

  SetTerminalResetBytes(caps.lineDrawingOff + caps.resetAttributes + Capability("cnorm") + Capability("rmkx") +
                        Capability("rmcup") + std::string(kMetaSendsEscapeOff));
  const char* markers = std::getenv("KELVARON_TEST_MARKERS");
  terminalConsole = std::make_unique<TerminalConsole>(STDOUT_FILENO, std::move(caps), ReadKeyBindings(),
                                                      markers != nullptr && std::string_view(markers) == "1");
  terminalConsole->Send(kMetaSendsEscapeOn);
  terminalConsole->CheckSize();
  InstallBackend(*terminalConsole);
  return true;
}

}  // namespace platform
