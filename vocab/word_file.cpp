// SPDX-License-Identifier: GPL-3.0-or-later
// The header and records of KELDATA.KV3, read whole from a folder.
#include "vocab/word_file.h"

#include <span>

#include "storage/bytes.h"
#include "vocab/folder.h"
#include "vocab/image.h"
#include "vocab/list/fields.h"

namespace vocab {
namespace {

// LoadWordFile reads the whole file into memory, decodes the header block for the word count, then
// checks and decodes the records one after another. Each size or count is tested before it is
// relied on, and the first fault ends the load with nullopt and a reason, so a caller never gets
// part of the words.
constexpr size_t kBlock = storage::kBlockSize;

}  // namespace

std::optional<LoadedWords> LoadWordFile(const std::string& dir, std::string& error) {
  const std::optional<Bytes> bytes = ReadVocabularyFile(dir, storage::kWordFileName, error);
  if (!bytes) return std::nullopt;
  const std::string name = storage::kWordFileName;
  if (bytes->size() < kBlock) {
    error = name + ": no header block";
    return std::nullopt;
  }
  const std::span<const uint8_t> all(*bytes);
  LoadedWords loaded{storage::DecodeWordFileHeader(all.first(kBlock)), {}};
  const int count = loaded.header.WordCount;
  // A count of 0 is valid and gives a header with no words; the range test comes before the count
  // drives the loop.
  if (count < 0 || count > storage::kMaxVocabularyWords) {
    error = name + ": word count " + std::to_string(count) + ", not 0 to " +
            std::to_string(storage::kMaxVocabularyWords);
    return std::nullopt;
  }
  // Words are numbered from 1, both for WordRecordAt and in the messages.
  for (int w = 1; w <= count; ++w) {
    const size_t at = WordRecordAt(w);
    if (at + storage::kWordRecordSize > bytes->size()) {
      error = name + ": ends before word " + std::to_string(w) + " of " + std::to_string(count);
      return std::nullopt;
    }
    const std::span<const uint8_t> record = all.subspan(at, storage::kWordRecordSize);
    // The byte at a field's offset is its length, the second field's at byte 10 of the record, for
    // example; all seven are checked before the record is decoded.
    for (size_t k = 0; k < kFields.size(); ++k)
      if (const size_t length = record[kFieldOffsets[k]]; length > Capacity(kFields[k].field)) {
        error = name + ": word " + std::to_string(w) + " " + std::string(kFields[k].name) + ": length " +
                std::to_string(length) + ", at most " + std::to_string(Capacity(kFields[k].field));
        return std::nullopt;
      }
    loaded.words.push_back(storage::DecodeWordRecord(record));
  }
  return loaded;
}

}  // namespace vocab
