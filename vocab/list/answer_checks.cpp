// SPDX-License-Identifier: GPL-3.0-or-later
// Finding repeated answers and untypeable characters in answers.
#include "vocab/list/answer_checks.h"

#include "platform/text/cp437.h"
#include "storage/index_entry.h"

namespace vocab {

// Words pass one at a time through CheckRepeats, which keeps every foreign word and every English
// in two maps ordered by storage::CompareCapitals, so a repeat shows up as a key already taken.
// The maps last as long as the AnswerChecks object, so one object has to see the whole list.
// CheckAccentKeys keeps no state; like CheckRepeats it only adds warnings.
bool AnswerChecks::CapitalsLess::operator()(const std::string& a, const std::string& b) const {
  return storage::CompareCapitals(a, b) < 0;
}

void AnswerChecks::CheckRepeats(const storage::WordRecord& word, Position foreignAt, Position englishAt,
                                FaultList& faults, const PlaceNamer& place) {
  auto where = [&](Position at) { return place ? "at " + place(at) : "on line " + std::to_string(at.line); };
  // try_emplace leaves an existing entry alone, so a third "Hund" is still reported against the
  // first, not the second.
  const auto [foreign, foreignNew] = foreign_.try_emplace(word.Foreign, Seen{foreignAt, word.Foreign});
  if (!foreignNew)
    faults.Warning(foreignAt, "foreign word \"" + platform::Cp437ToUtf8(word.Foreign) + "\" is also " +
                                  where(foreign->second.at));
  const auto [english, englishNew] = english_.try_emplace(word.English, Seen{englishAt, word.Foreign});
  if (!englishNew)
    faults.Warning(englishAt, "English \"" + platform::Cp437ToUtf8(word.English) + "\" is also the English of \"" +
                                  platform::Cp437ToUtf8(english->second.foreign) + "\" " + where(english->second.at) +
                                  "; a drill cannot tell them apart");
}

void CheckAccentKeys(std::string_view fieldName, std::string_view cp437, Position at, FaultList& faults) {
  // Only the first accent key is named: "a/b:c" gives one warning, about "/".
  const size_t key = cp437.find_first_of(kAccentKeys);
  if (key == std::string_view::npos) return;
  faults.Warning(at, std::string(fieldName) + ": \"" + cp437[key] +
                         "\" is an accent key in a drill, so this answer cannot be typed");
}

}  // namespace vocab
