// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker runs on a thread of its own from the start of the trainer to its end.
#include "app/speech_start.h"

#include <cstdlib>

#include "platform/speech/espeak_voice.h"
#include "platform/speech/speech.h"
#include "platform/text/cp437.h"
#include "platform/text/text.h"

namespace app {

bool SpeechWanted(const CommandLine& line, const char* speakVariable) {
  return line.speak || (speakVariable != nullptr && std::string_view(speakVariable) == "1");
}

void StartSpeech(const CommandLine& line, std::string_view languageName) {
  if (!SpeechWanted(line, std::getenv("KELVARON_SPEAK"))) return;
  const std::string language = platform::Cp437ToUtf8(platform::TrimTrailing(languageName));
  platform::SpeakerStart start = platform::StartSpeechWorker(
      [language, voice = line.voice] { return platform::StartEspeakVoice(language, voice); });
  // A speaker that started may have left its own note already (no sound server).
  if (!start.note.empty()) platform::SetSpeechNote(start.note);
  if (start.speaker) platform::SetSpeaker(std::move(start.speaker));
}

}  // namespace app
