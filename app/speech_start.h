// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the spoken words of --speak, --voice and KELVARON_SPEAK=1.
#pragma once

#include <string_view>

#include "app/command_line.h"

namespace app {

// Whether this run speaks: --speak or --voice, or KELVARON_SPEAK set to 1.
bool SpeechWanted(const CommandLine& line, const char* speakVariable);

// Starts the speaker in the voice of the vocabulary's language (code page 437)
// or the voice asked for; without a voice the run stays silent and says why on
// standard error at its end.
void StartSpeech(const CommandLine& line, std::string_view languageName);

}  // namespace app
