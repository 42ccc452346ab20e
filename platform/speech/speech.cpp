// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide speaker and the word on the screen, as the console is process-wide.
#include "platform/speech/speech.h"

#include <mutex>

#include "platform/text/cp437.h"
#include "platform/text/text.h"

namespace platform {
namespace {

std::unique_ptr<Speaker> speaker;
std::string shownWord;  // UTF-8; empty when the screen shows no word to learn
// Set by the start and by the speaker's thread, read at the end.
std::mutex noteMutex;
std::string note;

// A field's text without the blanks that pad it to its width.
std::string Spoken(std::string_view cp437) { return Cp437ToUtf8(TrimTrailing(cp437)); }

}  // namespace

void SetSpeaker(std::unique_ptr<Speaker> next) {
  if (speaker) speaker->Cut();
  speaker = std::move(next);
}

bool SpeechOn() { return speaker != nullptr; }

void SetSpeechNote(std::string line) {
  const std::lock_guard<std::mutex> lock(noteMutex);
  note = std::move(line);
}

std::string StopSpeech() {
  SetSpeaker(nullptr);
  const std::lock_guard<std::mutex> lock(noteMutex);
  return note;
}

SpokenWord::SpokenWord(std::string_view cp437, Saying saying) : previous_(shownWord) {
  shownWord = Spoken(cp437);
  if (speaker && saying == Saying::Now && !shownWord.empty()) speaker->Say(shownWord);
}

SpokenWord::~SpokenWord() { shownWord = previous_; }

bool TakeSpeechKey(KeyPair key) {
  if (!speaker) return false;
  speaker->Cut();
  if (key != keys::kF2 || shownWord.empty()) return false;
  speaker->Say(shownWord);
  return true;
}

}  // namespace platform
