// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: word lists of arbitrary bytes, in every kind, encoding and column
// choice the build takes, through the vocabulary tool's reader (with --first,
// --deck, --fit's articles and the header options too); a list it accepts
// without errors holds only words that fit the word file, and its rejects make a
// list the reader takes again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "storage/word_record.h"
#include "vocab/list/columns.h"
#include "vocab/list/fields.h"
#include "vocab/rejects.h"
#include "vocab/sources/read_word_list.h"

namespace {

constexpr std::array<std::string_view, 4> kColumnSpecs{"foreign,english", "english,-,foreign,clue",
                                                       "foreign,class,english,clue,def1,def2,tag", "tag,english,foreign"};
constexpr std::array<std::string_view, 3> kFileNames{"words.tsv", "words.csv", "words.txt"};

// The first two bytes choose the settings, the rest is the list.
vocab::ListSettings Settings(uint8_t first, uint8_t second) {
  vocab::ListSettings settings;
  switch (first % 4) {
    case 1: settings.format = vocab::ListFormat::Tsv; break;
    case 2: settings.format = vocab::ListFormat::Csv; break;
    case 3: settings.format = vocab::ListFormat::Flashcards; break;
    default: break;  // told from the list and its name
  }
  constexpr std::array<vocab::TextEncoding, 3> kEncodings{vocab::TextEncoding::Utf8, vocab::TextEncoding::Latin1,
                                                          vocab::TextEncoding::Cp1252};
  settings.encoding = kEncodings[(first / 4) % kEncodings.size()];
  settings.html = (first & 0x40) != 0;
  settings.fit = (first & 0x80) != 0;
  if (second % 5 != 0) {
    std::string error;
    settings.columns = vocab::ParseColumnsOption(kColumnSpecs[second % 5 - 1], error);
    if (!settings.columns) std::abort();
  }
  settings.fileName = kFileNames[(second / 5) % kFileNames.size()];
  // The higher choices of the second byte pick the options of whole decks.
  const unsigned more = second / 15u;
  if (more & 1) settings.first = 3;
  if (more & 2) settings.deck = "French";
  if (more & 4) settings.language = (more & 8) ? "German" : "French";
  if (more & 8) settings.headerRow = (more & 4) != 0;
  return settings;
}

void CheckAccepted(const vocab::WordList& list) {
  if (list.words.size() > static_cast<size_t>(storage::kMaxVocabularyWords)) std::abort();
  for (const storage::WordRecord& word : list.words) {
    for (const vocab::FieldInfo& field : vocab::kFields) {
      const std::string& text = word.*field.member;
      if (text.size() > vocab::Capacity(field.field)) std::abort();
      if (field.required && text.empty()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const vocab::ListSettings settings = Settings(data[0], data[1]);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const vocab::WordList list = vocab::ReadWordList(bytes, settings);
  if (!list.usageError.empty()) return 0;
  if (list.faults.Errors() == 0) CheckAccepted(list);
  if (list.words.size() + list.rejects.size() > list.rowsRead) std::abort();
  for (const vocab::Reject& reject : list.rejects)
    if (reject.fields.size() != vocab::kFields.size() || reject.message.empty()) std::abort();
  if (!list.rejects.empty()) {
    // What --rejects writes is a flashcard text export the build reads again.
    const vocab::Bytes rejects = vocab::RejectsFile(list, "words");
    vocab::ListSettings again;
    again.fileName = "rejects.txt";
    const vocab::WordList reread =
        vocab::ReadWordList(std::string_view(reinterpret_cast<const char*>(rejects.data()), rejects.size()), again);
    if (reread.faults.Errors() == 0) CheckAccepted(reread);
  }
  return 0;
}
