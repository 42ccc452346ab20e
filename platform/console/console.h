// SPDX-License-Identifier: GPL-3.0-or-later
// The program's video memory (80x25 cells of code page 437 byte and PC attribute)
// and the console procedures every screen draws and reads keys through.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/keys.h"

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// What the screen holds; rows and columns count from 1 as on the PC.
struct VideoMemory {
  static constexpr uint32_t kAllRows = (uint32_t{1} << kScreenRows) - 1;

  std::array<Cell, kScreenRows * kScreenCols> cells{};
  int cursorRow = 1;
  int cursorCol = 1;
  // The rows written since the screen was last shown (bit row - 1), so that
  // showing it looks at those rows only. Writes through at() mark their row;
  // whoever writes `cells` directly marks every row.
  uint32_t changedRows = kAllRows;

  Cell& at(int row, int col) {
    changedRows |= uint32_t{1} << (row - 1);
    return cells[static_cast<size_t>((row - 1) * kScreenCols + (col - 1))];
  }
  const Cell& at(int row, int col) const {
    return cells[static_cast<size_t>((row - 1) * kScreenCols + (col - 1))];
  }
  bool RowChanged(int row) const { return (changedRows >> (row - 1) & 1) != 0; }
  void MarkAllRowsChanged() { changedRows = kAllRows; }
  void MarkShown() { changedRows = 0; }
};

// Where the video memory is shown and where keys come from: the terminal, or
// the in-memory console of the tests.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Shows the screen as it now stands, then waits for one key.
  virtual KeyPair ReadKey(const VideoMemory& screen) = 0;
  // A key already pressed, taken without waiting; nothing when none is.
  virtual std::optional<KeyPair> PollKey(const VideoMemory&) { return std::nullopt; }
  virtual void Bell() = 0;
  // Shows the screen, then pauses.
  virtual void Delay(int milliseconds, const VideoMemory& screen) = 0;
  // Brings the display up to date without waiting.
  virtual void Flush(const VideoMemory& screen) = 0;
  // Ends the program: puts the display back as the user had it and exits.
  // `keepScreen` leaves the last screen visible (quick quit's DONE).
  [[noreturn]] virtual void Exit(int code, bool keepScreen, const VideoMemory& screen) = 0;
};

// The backend in use; the program installs the terminal, tests a MemoryConsole.
void InstallBackend(ConsoleBackend& backend);
ConsoleBackend& Backend();

VideoMemory& Video();

void MoveCursor(int row, int col);  // clamped to the screen
int CursorRow();
int CursorCol();

uint8_t TextAttr();
void SetTextAttr(uint8_t attr);

// Puts the glyphs of the bytes at the cursor in the current attribute, every
// code as a character (as direct video writes do); wraps at column 80 and stays
// on the last cell of the screen rather than scrolling.
void PutChars(std::string_view cp437);
// Writes as the DOS console does: CR, LF (scrolling at the bottom), BEL and BS
// act, every other byte is put as a glyph.
void Write(std::string_view cp437);
void ClearScreen();  // whole screen in the current attribute, cursor home
void Bell();
KeyPair ReadKeyPair();
// A key pressed and not yet read, consumed; never waits (printing's cancel key).
std::optional<KeyPair> PollKeyPair();
void Delay(int milliseconds);
void Flush();
[[noreturn]] void ExitProgram(int code, bool keepScreen = false);
// One UTF-8 line for standard error once the terminal is back as the user had
// it at the end: what went wrong, where the screen had no room to say it.
void SetExitNote(std::string line);
const std::string& ExitNote();

// Thrown by the in-memory console to end a test run of the program.
struct ProgramExit {
  int code = 0;
  bool keptScreen = false;
};
struct KeysExhausted {};

// In-memory console for tests: keys scripted in, screen and bells read out.
class MemoryConsole final : public ConsoleBackend {
 public:
  std::deque<KeyPair> keys;
  int bells = 0;
  std::vector<int> delays;
  int keyReads = 0;

  KeyPair ReadKey(const VideoMemory& screen) override;
  // Answers from the scripted keys: a key still queued counts as pressed.
  std::optional<KeyPair> PollKey(const VideoMemory&) override;
  void Bell() override { ++bells; }
  void Delay(int milliseconds, const VideoMemory&) override { delays.push_back(milliseconds); }
  void Flush(const VideoMemory&) override {}
  [[noreturn]] void Exit(int code, bool keepScreen, const VideoMemory&) override;

  // Script helpers: plain text as ordinary keys, extended keys by scan code.
  void Type(std::string_view cp437);
  void Press(uint8_t ch, uint8_t ext = 0) { keys.push_back({ch, ext}); }
  void PressExtended(uint8_t ext) { keys.push_back({0, ext}); }
};

// Read-outs of the video memory for tests and tools.
std::string RowText(int row, int col = 1, int width = kScreenCols);  // cp437 bytes
uint8_t AttrAt(int row, int col);

}  // namespace platform
