// SPDX-License-Identifier: GPL-3.0-or-later
// The console backend on a real terminal: curses for the modes and the keys,
// the screen painter for the output.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal_output.h"

namespace platform {

class TerminalConsole final : public ConsoleBackend {
 public:
  TerminalConsole(int outFd, TerminalCaps caps, std::vector<KeyBinding> bindings, bool testMarkers);

  KeyPair ReadKey(const VideoMemory& screen) override;
  std::optional<KeyPair> PollKey(const VideoMemory& screen) override;
  void Bell() override;
  void Delay(int milliseconds, const VideoMemory& screen) override;
  void Flush(const VideoMemory& screen) override;
  [[noreturn]] void Exit(int code, bool keepScreen, const VideoMemory& screen) override;

  friend bool StartTerminal(std::string& whyNot);

 private:
  void Show(const VideoMemory& screen);
  void CheckSize();
  // Gives the shell its screen and modes back, stops, and on continuing takes
  // them again and repaints the screen as it was.
  void Suspend();
  void Resume();
  void WaitForInput();
  // Waits for the terminal's input or a signal; false when a signal came (queued).
  bool WaitForInputOrSignal();
  void TakeSignals();
  // Takes what the terminal has sent without waiting; false when it sent nothing.
  bool TakeWaitingInput();
  // The next decoded key pair in the queue, acting on the other decoded events.
  std::optional<KeyPair> NextQueuedKey();
  void Send(std::string_view bytes) const;

  int outFd_;
  ScreenPainter painter_;
  KeyDecoder decoder_;
  bool testMarkers_;
  bool tooSmall_ = false;
  // The video memory last shown, for a repaint after a resize: the program's
  // one video memory, which outlives the console (a copy on every key would
  // cost more than the update it shows). A blank screen before the first.
  const VideoMemory* lastScreen_;
  std::deque<DecodedKey> queued_;
  // Kept from call to call so that each update and key reuses their room.
  std::string update_;
  std::vector<DecodedKey> decoded_;
};

}  // namespace platform
