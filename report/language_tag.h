// SPDX-License-Identifier: GPL-3.0-or-later
// The language tag (BCP 47: "fr", or "haw" where a language has no two-letter
// code) of a vocabulary's language, found by its English name in Debian's
// iso-codes data, so that a page can mark its foreign words for a screen
// reader's voice and a browser's hyphenation.
#pragma once

#include <string>
#include <string_view>

namespace report {

inline constexpr std::string_view kIsoLanguageCodes = "/usr/share/iso-codes/json/iso_639-3.json";

// The tag of the language named `name` (any case) in the ISO 639-3 table
// `json`; empty when no language has that name.
std::string LanguageTagIn(std::string_view json, std::string_view name);

// The same from the iso-codes file installed; empty when it is missing.
std::string LanguageTag(std::string_view name, std::string_view path = kIsoLanguageCodes);

}  // namespace report
