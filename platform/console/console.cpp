// SPDX-License-Identifier: GPL-3.0-or-later
// The console procedures over the one video memory and the installed backend.
#include "platform/console/console.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/speech/speech.h"

namespace platform {
namespace {

VideoMemory video;
uint8_t textAttr = 0x07;
std::string exitNote;
MemoryConsole fallbackConsole;
ConsoleBackend* backend = &fallbackConsole;

void ScrollUp() {
  video.MarkAllRowsChanged();
  std::copy(video.cells.begin() + kScreenCols, video.cells.end(), video.cells.begin());
  std::fill(video.cells.end() - kScreenCols, video.cells.end(), Cell{' ', textAttr});
}

void PutOne(uint8_t ch, bool scroll) {
  video.at(video.cursorRow, video.cursorCol) = Cell{ch, textAttr};
  if (video.cursorCol < kScreenCols) {
    ++video.cursorCol;
  } else if (video.cursorRow < kScreenRows) {
    video.cursorCol = 1;
    ++video.cursorRow;
  } else if (scroll) {
    ScrollUp();
    video.cursorCol = 1;
  }
}

}  // namespace

void InstallBackend(ConsoleBackend& b) { backend = &b; }
ConsoleBackend& Backend() { return *backend; }
VideoMemory& Video() { return video; }

void MoveCursor(int row, int col) {
  video.cursorRow = std::clamp(row, 1, kScreenRows);
  video.cursorCol = std::clamp(col, 1, kScreenCols);
}
int CursorRow() { return video.cursorRow; }
int CursorCol() { return video.cursorCol; }
uint8_t TextAttr() { return textAttr; }
void SetTextAttr(uint8_t attr) { textAttr = attr; }

void PutChars(std::string_view cp437) {
  // A row's share at a time; past the bottom-right cell the cursor stays put,
  // so each further character lands there in turn and the last one stays.
  while (!cp437.empty()) {
    const auto room = static_cast<size_t>(kScreenCols - video.cursorCol + 1);
    const std::string_view part = cp437.substr(0, room);
    Cell* cell = &video.at(video.cursorRow, video.cursorCol);
    for (char c : part) *cell++ = Cell{static_cast<uint8_t>(c), textAttr};
    cp437.remove_prefix(part.size());
    if (part.size() < room) {
      video.cursorCol += static_cast<int>(part.size());
    } else if (video.cursorRow < kScreenRows) {
      video.cursorCol = 1;
      ++video.cursorRow;
    } else {
      video.cursorCol = kScreenCols;
      if (!cp437.empty()) {
        video.at(kScreenRows, kScreenCols) = Cell{static_cast<uint8_t>(cp437.back()), textAttr};
        cp437 = {};
      }
    }
  }
}

void Write(std::string_view cp437) {
  for (char c : cp437) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case '\r': video.cursorCol = 1; break;
      case '\n':
        if (video.cursorRow < kScreenRows) ++video.cursorRow; else ScrollUp();
        break;
      case 7: Bell(); break;
      case 8: if (video.cursorCol > 1) --video.cursorCol; break;
      default: PutOne(ch, true);
    }
  }
}

void ClearScreen() {
  video.MarkAllRowsChanged();
  video.cells.fill(Cell{' ', textAttr});
  video.cursorRow = 1;
  video.cursorCol = 1;
}

void Bell() { backend->Bell(); }
// Each of these shows the screen, so what was written is shown after it.
// A key cuts off the word being said; F2 on a screen that shows a word says it
// again and never reaches the screen.
KeyPair ReadKeyPair() {
  while (true) {
    const KeyPair key = backend->ReadKey(video);
    video.MarkShown();
    if (!TakeSpeechKey(key)) return key;
  }
}
// A key already waiting, or none: the screen is shown without waiting.
std::optional<KeyPair> PollKeyPair() {
  const std::optional<KeyPair> key = backend->PollKey(video);
  video.MarkShown();
  if (key && TakeSpeechKey(*key)) return std::nullopt;
  return key;
}
void Delay(int milliseconds) {
  backend->Delay(milliseconds, video);
  video.MarkShown();
}
void Flush() {
  backend->Flush(video);
  video.MarkShown();
}
void SetExitNote(std::string line) { exitNote = std::move(line); }
const std::string& ExitNote() { return exitNote; }
void ExitProgram(int code, bool keepScreen) {
  backend->Exit(code, keepScreen, video);
  std::abort();  // a backend's Exit never returns
}

KeyPair MemoryConsole::ReadKey(const VideoMemory&) {
  if (keys.empty()) throw KeysExhausted{};
  ++keyReads;
  KeyPair k = keys.front();
  keys.pop_front();
  return k;
}

std::optional<KeyPair> MemoryConsole::PollKey(const VideoMemory&) {
  if (keys.empty()) return std::nullopt;
  KeyPair k = keys.front();
  keys.pop_front();
  return k;
}

void MemoryConsole::Exit(int code, bool keepScreen, const VideoMemory&) {
  throw ProgramExit{code, keepScreen};
}

void MemoryConsole::Type(std::string_view cp437) {
  for (char c : cp437) keys.push_back({static_cast<uint8_t>(c), 0});
}

std::string RowText(int row, int col, int width) {
  std::string out;
  const VideoMemory& shown = video;  // reading marks no row
  for (int c = col; c < col + width && c <= kScreenCols; ++c) out.push_back(static_cast<char>(shown.at(row, c).ch));
  return out;
}

uint8_t AttrAt(int row, int col) { return std::as_const(video).at(row, col).attr; }

}  // namespace platform
