// SPDX-License-Identifier: GPL-3.0-or-later
// Word and lesson files written byte for byte with the storage codecs, and read
// back, for the tests, benchmarks and fuzz targets that run the program on files
// of their own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "storage/bytes.h"
#include "storage/lesson_records.h"
#include "storage/word_record.h"

namespace storage_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::filesystem::path& path) { return std::filesystem::exists(path); }

// Where in the whole file word w's record, or the entry at position k, starts.
inline size_t WordFileOffset(int w) {
  return static_cast<size_t>(storage::WordBlock(w)) * storage::kBlockSize + storage::WordOffset(w);
}
inline size_t EntryFileOffset(int k) {
  return static_cast<size_t>(storage::EntryBlock(k)) * storage::kBlockSize + storage::EntryOffset(k);
}

// The image of a word file: the header and words 1..N (three records to a
// block); the header's word count is written as given.
inline Bytes WordFileImage(const storage::WordFileHeader& header, const std::vector<storage::WordRecord>& words) {
  const int n = static_cast<int>(words.size());
  Bytes file(static_cast<size_t>(1 + (n + 2) / 3) * storage::kBlockSize, 0);
  storage::EncodeWordFileHeader(header, std::span<uint8_t>(file).first(storage::kBlockSize));
  for (int w = 1; w <= n; ++w) {
    const size_t at = WordFileOffset(w);
    storage::EncodeWordRecord(words[static_cast<size_t>(w - 1)],
                              std::span<uint8_t>(file).subspan(at, storage::kWordRecordSize));
  }
  return file;
}

inline void WriteWordFile(const std::filesystem::path& path, const storage::WordFileHeader& header,
                          const std::vector<storage::WordRecord>& words) {
  WriteFileBytes(path, WordFileImage(header, words));
}

// The image of a lesson file with the given entries (entry k at position k) and
// header; a BlockCount or TotalWords of 0 is filled in from the entries.
inline Bytes LessonFileImage(storage::LessonFileHeader header, const std::vector<storage::PileEntry>& entries,
                             int extraBlocks = 0) {
  const int n = static_cast<int>(entries.size());
  const int blocks = (n - 1) / storage::kEntriesPerBlock + 2 + extraBlocks;
  if (header.BlockCount == 0) header.BlockCount = static_cast<int16_t>(blocks);
  if (header.TotalWords == 0) header.TotalWords = static_cast<int16_t>(n);
  Bytes file(static_cast<size_t>(blocks) * storage::kBlockSize, 0);
  storage::EncodeLessonFileHeader(header, std::span<uint8_t>(file).first(storage::kBlockSize));
  for (int k = 1; k <= n; ++k) {
    const size_t at = EntryFileOffset(k);
    storage::EncodePileEntry(entries[static_cast<size_t>(k - 1)],
                             std::span<uint8_t>(file).subspan(at, storage::kPileEntrySize));
  }
  return file;
}

inline void WriteLessonFile(const std::filesystem::path& path, const storage::LessonFileHeader& header,
                            const std::vector<storage::PileEntry>& entries, int extraBlocks = 0) {
  WriteFileBytes(path, LessonFileImage(header, entries, extraBlocks));
}

inline storage::PileEntry Entry(int w, int pile, int due) {
  storage::PileEntry e;
  e.WordNumber = static_cast<int16_t>(w);
  e.Pile = static_cast<int16_t>(pile);
  e.Due = static_cast<int16_t>(due);
  return e;
}

// The entries of a lesson file as stored, up to the first unused slot.
inline std::vector<storage::PileEntry> StoredEntries(const std::filesystem::path& path) {
  const Bytes file = ReadFileBytes(path);
  std::vector<storage::PileEntry> entries;
  for (int k = 1;; ++k) {
    const size_t at = EntryFileOffset(k);
    if (at + storage::kPileEntrySize > file.size()) break;
    const storage::PileEntry e = storage::DecodePileEntry(std::span<const uint8_t>(file).subspan(at, storage::kPileEntrySize));
    if (e.WordNumber == 0) break;
    entries.push_back(e);
  }
  return entries;
}

// Block 0 of a lesson file, a short file read as if blanked with zeros to a block.
inline storage::LessonFileHeader StoredHeader(const std::filesystem::path& path) {
  Bytes file = ReadFileBytes(path);
  file.resize(std::max(file.size(), storage::kBlockSize), 0);
  return storage::DecodeLessonFileHeader(std::span<const uint8_t>(file).first(storage::kBlockSize));
}

// The records of a word file, as many as its header counts and the file holds.
inline std::vector<storage::WordRecord> StoredWords(const std::filesystem::path& path) {
  const Bytes file = ReadFileBytes(path);
  std::vector<storage::WordRecord> words;
  if (file.size() < storage::kBlockSize) return words;
  const std::span<const uint8_t> bytes(file);
  const int count = storage::DecodeWordFileHeader(bytes.first(storage::kBlockSize)).WordCount;
  for (int w = 1; w <= count; ++w) {
    const size_t at = WordFileOffset(w);
    if (at + storage::kWordRecordSize > file.size()) break;
    words.push_back(storage::DecodeWordRecord(bytes.subspan(at, storage::kWordRecordSize)));
  }
  return words;
}

}  // namespace storage_test
