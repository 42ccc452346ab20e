// SPDX-License-Identifier: GPL-3.0-or-later
// Warnings about words that build but drill badly: repeated answers and accent keys in an answer.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "storage/word_record.h"
#include "vocab/list/fault.h"

namespace vocab {

// The drills compare answers in capitals, so two answers equal in capitals are the same answer.
class AnswerChecks {
 public:
  // Warns when this word's foreign word or English was given before, at the field's
  // place; the earlier place is named by `place` when the source has no lines.
  void CheckRepeats(const storage::WordRecord& word, Position foreignAt, Position englishAt, FaultList& faults,
                    const PlaceNamer& place = {});

 private:
  struct Seen {
    Position at;
    std::string foreign;  // the word that had it first
  };
  struct CapitalsLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::map<std::string, Seen, CapitalsLess> foreign_, english_;
};

// The accent keys add accents while an answer is typed, so they cannot be typed as themselves.
inline constexpr std::string_view kAccentKeys = "/\\^:@%~_";

// Warns when an answer field holds an accent key.
void CheckAccentKeys(std::string_view fieldName, std::string_view cp437, Position at, FaultList& faults);

}  // namespace vocab
