// The built-in display name of the taught language, used in screen labels and prompts.
#pragma once

#include <string_view>

namespace storage {

// Taken as it stands; screens that want it trimmed trim it themselves. The
// vocabulary's own spelling is LanguageName in the file headers.
inline constexpr std::string_view kLanguageDisplayName = "Ostrel";

}  // namespace storage
