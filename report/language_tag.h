// SPDX-License-Identifier: GPL-3.0-or-later
// The language tag (BCP 47: "fr", or a three-letter code where a language has
// no two-letter one) of a vocabulary's language, found by its English name in
// the ISO 639 table made from Debian's iso-codes at build time, so that a page
// can mark its foreign words for a screen reader's voice.
#pragma once

#include <string>
#include <string_view>

namespace report {

// The tag of the language named `name` (any case); empty when no language has
// that name.
std::string LanguageTag(std::string_view name);

}  // namespace report
