// SPDX-License-Identifier: GPL-3.0-or-later
// Speaking the word a screen shows to be learned, beside the input loop: the
// next key cuts the word off, and F2 says it again while the screen shows it.
// Without a speaker (the default) every screen is silent and F2 is a key like
// any other.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/keys/keys.h"

namespace platform {

// What says the words: espeak-ng in the trainer, a recording fake in the tests.
class Speaker {
 public:
  virtual ~Speaker() = default;
  // Starts saying a UTF-8 text and returns at once, cutting off what it said before.
  virtual void Say(const std::string& utf8) = 0;
  // Falls silent at once.
  virtual void Cut() = 0;
};

// The program's speaker; null silences every screen. The one before is stopped.
void SetSpeaker(std::unique_ptr<Speaker> speaker);
bool SpeechOn();

// While a SpokenWord lives its screen shows the word as the thing to learn: the
// word is said when it is made (unless the screen is only drawn again, under a
// message), and F2 says it again. An empty word says nothing.
enum class Saying { Now, OnF2 };
class SpokenWord {
 public:
  explicit SpokenWord(std::string_view cp437, Saying saying = Saying::Now);
  ~SpokenWord();
  SpokenWord(const SpokenWord&) = delete;
  SpokenWord& operator=(const SpokenWord&) = delete;

 private:
  std::string previous_;
};

// One line for standard error at the end of the run, when the words could not
// be spoken (no voice for the language); never shown on the screen.
void SetSpeechNote(std::string line);
// Stops the speaker and gives the note, for the program's end.
std::string StopSpeech();

// For the key reads: every key cuts the word off; true when the key was F2 on a
// screen that shows a word, which is then said again and the key consumed.
bool TakeSpeechKey(KeyPair key);

}  // namespace platform
