// SPDX-License-Identifier: GPL-3.0-or-later
// The taught language's display name: the built-in one, and the one the
// vocabulary gives, used in screen labels and prompts.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// Taken as it stands; screens that want it trimmed trim it themselves. The
// vocabulary's own spelling is LanguageName in the file headers.
inline constexpr std::string_view kLanguageDisplayName = "Ostrel";

// The word data file's LanguageName, trimmed at both ends. The title is shown
// before anything else reads the word file, so this read reports nothing: a
// missing or unreadable file, or an empty name, gives the built-in name, and
// the file's own faults are reported where the program first uses it.
std::string VocabularyLanguageName();

}  // namespace storage
