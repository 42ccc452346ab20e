// SPDX-License-Identifier: GPL-3.0-or-later
// A search of the ISO 639 table by name: a language's two-letter code where
// it has one, its first three-letter code otherwise.
#include "report/language_tag.h"

#include "iso639.h"

namespace report {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

}  // namespace

std::string LanguageTag(std::string_view name) {
  std::string_view tag;
  for (const vocab::LanguageCode& language : vocab::kLanguageCodes)
    if (!name.empty() && SameLetters(language.name, name) && (tag.empty() || language.code.size() < tag.size()))
      tag = language.code;
  return std::string(tag);
}

}  // namespace report
