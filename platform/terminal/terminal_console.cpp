// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal backend: start-up, key reading, showing the screen, and the exits.
#include "platform/terminal/terminal_console.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <errno.h>  // program_invocation_short_name
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>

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
constexpr std::string_view kTooSmallNotice = "Please enlarge the terminal to 80x25.";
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
  painter_.PaintNotice(kTooSmallNotice, cols, out);
  Send(out);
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
    timeout(0);
    result = getch();
    for (int failures = 0; result == ERR;) {
      if (failures == kFailedReadsBeforeHangUp) Exit(0, false, *lastScreen_);
      if (testMarkers_ && failures == 0) Send(kReadyMarker);
      timeout(-1);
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
        break;  // typed blind while the notice shows: dropped
      case DecodedKey::Kind::Bell:
        Bell();
        break;
      case DecodedKey::Kind::Break:
        Exit(0, false, *lastScreen_);
      case DecodedKey::Kind::Resize:
        CheckSize();
        Show(*lastScreen_);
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
  const int64_t end = NowMs() + milliseconds;
  // A signal (a resize) cuts a sleep short; the pause still lasts its time.
  for (int64_t left = milliseconds; left > 0; left = end - NowMs()) napms(static_cast<int>(left));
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
  if (caps.cursorTo.empty() || caps.clear.empty()) {
    endwin();
    delscreen(screen);
    DisarmTerminalRestore();
    tcsetattr(STDOUT_FILENO, TCSAFLUSH, &shellModes);
    whyNot = "terminal type \"" + std::string(termName) + "\" cannot place the cursor";
    return false;
  }
  raw();  // ^Q, ^S and ^C reach the program as keys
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
