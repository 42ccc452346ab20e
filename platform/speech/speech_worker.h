// SPDX-License-Identifier: GPL-3.0-or-later
// A speaker that synthesizes and plays on a thread of its own, so that the
// keyboard never waits for a word: Say and Cut only hand over and return.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/speech/speech.h"

namespace platform {

// A voice and the sound output it plays through; used by the speaker's thread only.
class Voice {
 public:
  virtual ~Voice() = default;
  // The samples of the text; stops early when `cut` becomes true.
  virtual std::vector<int16_t> Synthesize(const std::string& utf8, const std::atomic<bool>& cut) = 0;
  // Starts playing; may return before the sound has ended.
  virtual void Play(std::span<const int16_t> samples, const std::atomic<bool>& cut) = 0;
  // Drops what is still playing.
  virtual void Silence() = 0;
  // Connects to the sound output before the first word; a voice without one
  // leaves the run's note (SetSpeechNote) saying so.
  virtual void Connect() {}
};

struct VoiceStart {
  std::unique_ptr<Voice> voice;  // none when there is no voice to speak with
  std::string note;              // why not, for the end of the run
};

// Runs `start` on the new thread (a voice library may be bound to the thread
// that set it up) and waits for it. Gives no speaker, and the note, when it
// found no voice.
struct SpeakerStart {
  std::unique_ptr<Speaker> speaker;
  std::string note;
};
SpeakerStart StartSpeechWorker(std::function<VoiceStart()> start);

}  // namespace platform
