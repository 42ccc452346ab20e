// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a built vocabulary: block counts, record fields, and each index against the words.
#include "vocab/check.h"

#include <algorithm>
#include <span>

#include "platform/text/cp437.h"
#include "storage/bytes.h"
#include "storage/index_entry.h"
#include "storage/lesson_damage.h"
#include "vocab/folder.h"
#include "vocab/image.h"
#include "vocab/list/fields.h"
#include "vocab/word_file.h"

namespace vocab {
namespace {

// Judges whether a folder's word file and its two indexes agree, collecting findings as text
// instead of stopping at the first. CheckVocabulary runs CheckWordFile first, because both index
// checks measure against the word count and records it returns. CheckIndex then walks an index
// once, testing key order, word numbers and keys, and notes which entry named each word so that
// unnamed words can be listed at the end. Where an index finding is filed depends on the word
// file: beside one with no problems, a mismatched index counts as out of date, otherwise as a
// problem.
constexpr size_t kBlock = storage::kBlockSize;

std::string Quoted(std::string_view cp437) {
  std::string text = "\"";
  text += platform::Cp437ToUtf8(cp437);
  text += '"';
  return text;
}

std::string Plural(size_t n, std::string_view one) {
  return std::to_string(n) + " " + std::string(one) + (n == 1 ? "" : "s");
}

// A length byte above its field's capacity is damage the readers silently cut.
void CheckLength(std::span<const uint8_t> bytes, size_t offset, size_t capacity, const std::string& what,
                 std::vector<std::string>& problems) {
  // Only reported, not repaired: the caller still decodes the field afterwards, so one bad length
  // byte does not hide later findings.
  if (bytes[offset] > capacity)
    problems.push_back(what + ": length " + std::to_string(bytes[offset]) + ", at most " +
                       std::to_string(capacity));
}

// While readable is false the count means nothing, and CheckIndex stops after testing the index's
// own size. A readable file that was cut short has fewer words than wordCount, so test the size of
// words before looking up a record.
struct WordFileFacts {
  bool readable = false;
  int wordCount = 0;
  std::vector<storage::WordRecord> words;  // the records the file holds, at most wordCount
};

WordFileFacts CheckWordFile(const std::string& dir, std::vector<std::string>& problems) {
  WordFileFacts facts;
  const std::string name = storage::kWordFileName;
  std::string error;
  const std::optional<Bytes> bytes = ReadVocabularyFile(dir, name, error);
  if (!bytes) {
    problems.push_back(error);
    return facts;
  }
  // The trainer's own rule for the file's shape, so that the two judge a word file alike.
  if (const std::optional<std::string> damage = storage::WordFileShapeDamage(static_cast<int64_t>(bytes->size()), -1)) {
    problems.push_back(name + ": " + *damage);
    // The header fills the first block, and all.first(kBlock) below needs that many bytes. Other
    // shape damage leaves the header decodable, so the check goes on.
    if (bytes->size() < kBlock) return facts;
  }
  const std::span<const uint8_t> all(*bytes);
  CheckLength(all, kLanguageNameOffset, kLanguageNameCapacity, name + ": language name", problems);
  CheckLength(all, kDescriptionOffset, kDescriptionCapacity, name + ": description", problems);
  const int count = storage::DecodeWordFileHeader(all.first(kBlock)).WordCount;
  // An impossible count ends the check with readable still false, because the count sizes a table
  // and bounds the loops in CheckIndex.
  if (count < 0 || count > storage::kMaxVocabularyWords) {
    problems.push_back(name + ": word count " + std::to_string(count) + ", not 0 to " +
                       std::to_string(storage::kMaxVocabularyWords));
    return facts;
  }
  facts.readable = true;
  facts.wordCount = count;
  // The shape is judged again now that the count is known; the first call passed -1 in its place.
  // A file that is not whole blocks is left out of this second test.
  if (bytes->size() % kBlock == 0)
    if (const std::optional<std::string> damage = storage::WordFileShapeDamage(static_cast<int64_t>(bytes->size()), count))
      problems.push_back(name + ": " + *damage);
  for (int w = 1; w <= count; ++w) {
    const size_t at = WordRecordAt(w);
    // In a file cut short, the first record that does not fit completely ends the loop, which
    // keeps subspan within the bytes.
    if (at + storage::kWordRecordSize > bytes->size()) break;
    const auto record = all.subspan(at, storage::kWordRecordSize);
    for (size_t k = 0; k < kFields.size(); ++k)
      CheckLength(record, kFieldOffsets[k], static_cast<size_t>(storage::FieldWidth(kFields[k].field)),
                  name + ": word " + std::to_string(w) + " " + std::string(kFields[k].name), problems);
    facts.words.push_back(storage::DecodeWordRecord(record));
  }
  return facts;
}

void CheckIndex(const std::string& dir, std::string_view name, std::string storage::WordRecord::*keyField,
                std::string_view fieldName, const WordFileFacts& wordFile, std::vector<std::string>& problems) {
  const std::string label(name);
  std::string error;
  const std::optional<Bytes> bytes = ReadVocabularyFile(dir, name, error);
  if (!bytes) {
    problems.push_back(error);
    return;
  }
  // This needs nothing from the word file, so it comes before the return for an unreadable one.
  // The division into blocks below drops an incomplete tail.
  if (bytes->size() % kBlock != 0)
    problems.push_back(label + ": " + Plural(bytes->size(), "byte") + ", not whole 512-byte blocks");
  if (!wordFile.readable) return;

  const size_t count = static_cast<size_t>(wordFile.wordCount);
  const size_t perBlock = storage::kIndexEntriesPerBlock;
  const size_t blocks = bytes->size() / kBlock;
  // Rounds up to whole blocks: if a block held 10 entries, 21 words would give (21 + 9) / 10 = 3.
  // No words give 0 blocks.
  const size_t expected = (count + perBlock - 1) / perBlock;
  if (blocks != expected)
    problems.push_back(label + ": " + Plural(blocks, "block") + " for " + Plural(count, "word") + ", " +
                       std::to_string(expected) + " expected");

  const std::span<const uint8_t> all(*bytes);
  // Stops at the smaller of the two, so neither a short index is read past its end nor unused
  // places in the last block are taken for entries.
  const size_t entries = std::min(count, blocks * perBlock);
  // Indexed by word number, with place 0 unused. Entries are counted from 1 so that 0 can mean
  // that no entry has named the word yet.
  std::vector<size_t> entryOfWord(count + 1, 0);
  std::string previousKey;
  for (size_t k = 1; k <= entries; ++k) {
    const auto bytesOfEntry = all.subspan(IndexEntryAt(k - 1), storage::kIndexEntrySize);
    const std::string where = label + ": entry " + std::to_string(k);
    CheckLength(bytesOfEntry, 0, storage::kIndexKeyCapacity, where + " key", problems);
    const storage::IndexEntry entry = storage::DecodeIndexEntry(bytesOfEntry);
    // Equal keys are in order. The previous key is replaced even after a fault, so each entry is
    // compared with its direct neighbour: keys A, C, B, D give one problem, at B.
    if (k > 1 && storage::CompareCapitals(previousKey, entry.Key) > 0)
      problems.push_back(where + ": key " + Quoted(entry.Key) + " out of order after " + Quoted(previousKey));
    previousKey = entry.Key;

    const int w = entry.WordNumber;
    // Must come before the table lookup, since the number is read from the file. The test for less
    // than 1 runs first, so no negative number is cast to size_t.
    if (w < 1 || static_cast<size_t>(w) > count) {
      problems.push_back(where + ": word number " + std::to_string(w) + ", not 1 to " + std::to_string(count));
      continue;
    }
    const size_t word = static_cast<size_t>(w);
    if (entryOfWord[word] != 0) {
      problems.push_back(where + ": word " + std::to_string(w) + " again, first in entry " +
                         std::to_string(entryOfWord[word]));
      continue;
    }
    entryOfWord[word] = k;
    // The record may be absent from a shortened word file; the entry then still counts as naming
    // its word, but its key is not compared.
    if (word <= wordFile.words.size()) {
      const std::string expectedKey = IndexKey(wordFile.words[word - 1].*keyField);
      if (entry.Key != expectedKey)
        problems.push_back(where + ": key " + Quoted(entry.Key) + ", but word " + std::to_string(w) + "'s " +
                           std::string(fieldName) + " is " + Quoted(expectedKey));
    }
  }
  // The words that no entry names, the first few listed.
  constexpr size_t kListed = 10;
  std::vector<size_t> missing;
  for (size_t w = 1; w <= count; ++w)
    if (entryOfWord[w] == 0) missing.push_back(w);
  if (missing.empty()) return;
  std::string list;
  for (size_t i = 0; i < missing.size() && i < kListed; ++i)
    list += (i > 0 ? ", " : "") + std::to_string(missing[i]);
  // With 13 words missing, ten numbers are listed, followed by "and 3 more".
  if (missing.size() > kListed) list += " and " + std::to_string(missing.size() - kListed) + " more";
  problems.push_back(label + ": no entry for " + (missing.size() == 1 ? "word " : "words ") + list);
}

}  // namespace

CheckResult CheckVocabulary(const std::string& dir) {
  CheckResult result;
  const WordFileFacts wordFile = CheckWordFile(dir, result.problems);
  result.wordCount = wordFile.wordCount;
  // Settled before either index is checked, so a problem found in the first index does not change
  // how the second is judged.
  const bool wordFileWhole = wordFile.readable && result.problems.empty();
  const auto check = [&](std::string_view name, std::string storage::WordRecord::*keyField, std::string_view field) {
    std::vector<std::string> problems;
    std::string error;
    // An index is derived from the word file: beside a whole word file, one
    // that can be read but does not match it is rebuilt by the trainer where
    // it first needs it (a build killed before its word file leaves such a set),
    // as is one too large to be read.
    if (wordFileWhole && (ReadVocabularyFile(dir, name, error) || IsOversizedFile(dir, name))) {
      CheckIndex(dir, name, keyField, field, wordFile, problems);
      if (!problems.empty()) result.outOfDate.emplace_back(name);
      return;
    }
    // Reached when the word file has problems, or when the index cannot be read for a reason other
    // than its size, such as a missing file. The findings then go among the problems.
    CheckIndex(dir, name, keyField, field, wordFile, result.problems);
  };
  check(storage::kEnglishIndexName, &storage::WordRecord::English, "English");
  check(storage::kForeignIndexName, &storage::WordRecord::Foreign, "foreign word");
  return result;
}

}  // namespace vocab
