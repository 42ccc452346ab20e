// SPDX-License-Identifier: GPL-3.0-or-later
// The voices of espeak-ng, picked by the vocabulary's language name, played
// through the sound server when there is one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/speech/speech_worker.h"

namespace platform {

// Sets espeak-ng up on the calling thread and picks the voice: `voiceName` when
// given, else the voice whose name is the language's ("French" takes "French
// (France)", the shortest of its kind). Without a voice it gives the note.
VoiceStart StartEspeakVoice(std::string_view languageName, std::string_view voiceName);

// The whole sound of a text in a voice, synthesized on the calling thread;
// nothing when espeak-ng or the voice is missing.
std::optional<std::vector<int16_t>> SynthesizeText(std::string_view utf8, std::string_view voiceName);

}  // namespace platform
