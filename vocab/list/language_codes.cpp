// SPDX-License-Identifier: GPL-3.0-or-later
// A binary search of the ISO 639 table generated from Debian's iso-codes at build time.
#include "vocab/list/language_codes.h"

#include <algorithm>

#include "iso639.h"
#include "vocab/list/text.h"

namespace vocab {

std::optional<std::string> LanguageOfCode(std::string_view code) {
  const std::string language = LowerCase(TrimBlanks(code.substr(0, code.find_first_of("_-@."))));
  const auto found = std::lower_bound(kLanguageCodes.begin(), kLanguageCodes.end(), language,
                                      [](const LanguageCode& known, std::string_view wanted) { return known.code < wanted; });
  if (found == kLanguageCodes.end() || found->code != language) return std::nullopt;
  return std::string(found->name);
}

}  // namespace vocab
