// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the word data file's header and records, and writing back one edited record.
#include "storage/word_file.h"

#include <algorithm>
#include <string>

#include "platform/files/file_result.h"
#include "platform/files/open_checks.h"
#include "storage/block_io.h"
#include "storage/lesson_damage.h"

namespace storage {
namespace {

using platform::FileResult;

// A word number below 1 has no record; numbers past the end fail on the read.
FileResult<> CheckWordNumber(int w) {
  if (w < 1) return platform::DamagedFile(kWordFileName, "word number " + std::to_string(w) + " asked for");
  return {};
}

}  // namespace

FileResult<WordFileHeader> ReadWordFileHeader() {
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.Open(kWordFileName, platform::OpenMode::ReadOnly); !opened) return opened.Problem();
  // A short, cut or empty vocabulary is damage of the vocabulary, told as such,
  // never taken for a lesson file made for another word list.
  const int64_t bytes = platform::DosFileSize(kWordFileName);
  if (const std::optional<std::string> damage = WordFileShapeDamage(bytes, -1))
    return platform::DamagedFile(kWordFileName, *damage);
  if (FileResult<> read = ReadBlockAt(file, 0, block); !read) return read.Problem();
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  WordFileHeader header = DecodeWordFileHeader(block);
  if (const std::optional<std::string> damage = WordCountDamage(header.WordCount))
    return platform::DamagedFile(kWordFileName, *damage);
  if (const std::optional<std::string> damage = WordFileShapeDamage(bytes, header.WordCount))
    return platform::DamagedFile(kWordFileName, *damage);
  return header;
}

FileResult<> LoadWordRecords(std::span<LessonWord> words) {
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.Open(kWordFileName, platform::OpenMode::ReadOnly); !opened) return opened;
  for (LessonWord& word : words) {
    const int w = word.entry.WordNumber;
    if (FileResult<> checked = CheckWordNumber(w); !checked) return checked;
    if (FileResult<> read = ReadBlockAt(file, WordBlock(w), block); !read) return read;
    word.word = DecodeWordRecord(WordBytes(block, w));
    word.ResultPile = 0;
  }
  return file.Close();
}

FileResult<> WriteWordRecord(const LessonWord& word) {
  const int w = word.entry.WordNumber;
  if (FileResult<> checked = CheckWordNumber(w); !checked) return checked;
  // The whole file is saved, so an interruption leaves the old record or the new one.
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.OpenForSave(kWordFileName); !opened) return opened;
  if (FileResult<> read = ReadBlockAt(file, WordBlock(w), block); !read) return read;
  // The record goes back as it was read, with only the edited texts in it.
  ReplaceChangedTexts(word.word, WordBytes(block, w));
  if (FileResult<> written = WriteBlockAt(file, WordBlock(w), block); !written) return written;
  return file.Close();
}

}  // namespace storage
