// SPDX-License-Identifier: GPL-3.0-or-later
// Building a new user's lesson file: every word in the New Word pile, grouped
// `groupSize` to a lesson in word-number order.
#include "storage/build_lesson_file.h"

#include <algorithm>

#include "model/learning_model.h"
#include "platform/files/file_result.h"
#include "storage/block_io.h"
#include "storage/word_file.h"

namespace storage {
namespace {

// The header of a new file; the struct's defaults (the default colours among
// them) are the other start values.
LessonFileHeader NewLessonHeader(const WordFileHeader& words, int groupSize) {
  const int n = words.WordCount;
  LessonFileHeader h;
  // C++ division truncates toward zero, as Trunc of the real quotient does (N = 0 included).
  h.NewWordLessons = static_cast<int16_t>((n - 1) / groupSize + 1);
  h.BlockCount = static_cast<int16_t>((n - 1) / kEntriesPerBlock + 2);
  h.PileCount[model::kNewWord] = static_cast<int16_t>(n);
  h.LanguageName = words.LanguageName;
  h.Description = words.Description;
  h.TotalWords = static_cast<int16_t>(n);
  h.NewWordsPerLesson = static_cast<int16_t>(groupSize);
  return h;
}

}  // namespace

platform::FileResult<> BuildLessonFile(std::string_view fileName, int groupSize) {
  using platform::FileResult;
  groupSize = std::max(groupSize, 1);
  const FileResult<WordFileHeader> wordHeader = ReadWordFileHeader();
  if (!wordHeader) return wordHeader.Problem();
  const WordFileHeader& words = *wordHeader;
  const LessonFileHeader header = NewLessonHeader(words, groupSize);
  platform::BlockFile file;
  Block block{};
  // Born whole: a failure on the way leaves no file behind.
  if (FileResult<> created = file.CreateForSave(fileName); !created) return created;
  EncodeLessonFileHeader(header, block);
  if (FileResult<> written = WriteBlockAt(file, 0, block); !written) return written;
  for (int b = 1; b < header.BlockCount; ++b) {
    block.fill(0);
    const int first = (b - 1) * kEntriesPerBlock + 1;
    for (int w = first; w <= std::min<int>(words.WordCount, first + kEntriesPerBlock - 1); ++w) {
      PileEntry entry;
      entry.Pile = model::kNewWord;
      entry.WordNumber = static_cast<int16_t>(w);
      entry.Due = static_cast<int16_t>((w - 1) / groupSize + 1);
      EncodePileEntry(entry, EntryBytes(block, w));
    }
    if (FileResult<> written = WriteBlockAt(file, b, block); !written) return written;
  }
  return file.Close();
}

}  // namespace storage
