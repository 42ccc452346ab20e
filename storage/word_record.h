// SPDX-License-Identifier: GPL-3.0-or-later
// The word data file format, KELDATA.KV3: a header block, then three 168-byte
// word records per 512-byte block (the last 8 bytes of a block unused).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace storage {

inline constexpr const char* kWordFileName = "KELDATA.KV3";
inline constexpr size_t kWordRecordSize = 168;
inline constexpr int kWordsPerBlock = 3;
inline constexpr int kMaxVocabularyWords = 2000;  // the selection list's limit

// Field capacities; the display, edit and drill screens take their widths from here.
enum class WordField { Foreign, WordClass, English, Definition1, Definition2, Clue, Tag };
inline constexpr std::array<int, 7> kWordFieldWidths{9, 8, 20, 50, 52, 20, 2};
inline constexpr int FieldWidth(WordField f) { return kWordFieldWidths[static_cast<size_t>(f)]; }

struct WordRecord {
  std::string Foreign;      // offset 0, capacity 9
  std::string WordClass;    // offset 10, capacity 8
  std::string English;      // offset 19, capacity 20
  std::string Clue;         // offset 40, capacity 20
  std::string Definition1;  // offset 61, capacity 50
  std::string Definition2;  // offset 112, capacity 52
  std::string Tag;          // offset 165, capacity 2
  friend bool operator==(const WordRecord&, const WordRecord&) = default;
};

struct WordFileHeader {
  std::string LanguageName;  // offset 0, capacity 15
  int16_t WordCount = 0;     // offset 16
  std::string Description;   // offset 20, capacity 59
};

WordRecord DecodeWordRecord(std::span<const uint8_t> bytes);       // 168 bytes
std::string DecodeWordEnglish(std::span<const uint8_t> bytes);     // the English of the 168 bytes
void EncodeWordRecord(const WordRecord& word, std::span<uint8_t> bytes);
// Puts into a record's bytes only the texts of `word` that differ from those the
// bytes hold: each one's length byte and characters. The bytes after a text and
// every other field stay as they were read.
void ReplaceChangedTexts(const WordRecord& word, std::span<uint8_t> bytes);
WordFileHeader DecodeWordFileHeader(std::span<const uint8_t> block);  // 512 bytes
void EncodeWordFileHeader(const WordFileHeader& header, std::span<uint8_t> block);

// Block and byte offset of word number w (from 1), and its record's bytes in that block.
inline int WordBlock(int w) { return 1 + (w - 1) / kWordsPerBlock; }
inline size_t WordOffset(int w) { return kWordRecordSize * static_cast<size_t>((w - 1) % kWordsPerBlock); }
inline std::span<uint8_t> WordBytes(std::span<uint8_t> block, int w) {
  return block.subspan(WordOffset(w), kWordRecordSize);
}

}  // namespace storage
