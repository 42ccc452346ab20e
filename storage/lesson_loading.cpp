// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering words from the lesson file: a lesson's due words, the earliest group
// of a pile, the marks of a listing, and the entries of one listing page.
#include "storage/lesson_loading.h"

#include <algorithm>

#include "model/learning_model.h"
#include "model/random.h"
#include "platform/files/file_result.h"
#include "storage/lesson_scan.h"
#include "storage/word_file.h"

namespace storage {
namespace {

using platform::FileResult;

// Opens the lesson file for a scan of the used part that the header describes.
FileResult<EntryScan> OpenForScan(platform::BlockFile& file, std::string_view fileName,
                                  const LessonFileHeader& header) {
  if (FileResult<> opened = file.Open(fileName); !opened) return opened.Problem();
  return UsedPartScan(header, file, fileName);
}

}  // namespace

FileResult<int> EarliestGroupInPile(std::string_view fileName, const LessonFileHeader& header, int pile) {
  platform::BlockFile file;
  int earliest = 9999;
  bool any = false;
  const FileResult<EntryScan> scan = OpenForScan(file, fileName, header);
  if (!scan) return scan.Problem();
  FileResult<> scanned = ScanEntries(file, fileName, *scan, [&](PileEntry& entry) {
    if (entry.Pile == pile && (!any || entry.Due < earliest)) {
      earliest = entry.Due;
      any = true;
    }
    return true;
  });
  if (!scanned) return scanned.Problem();
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  return earliest;
}

FileResult<int> LoadLessonWords(std::string_view fileName, LessonFileHeader& h, int pile, int lessonNumber,
                                model::RandomGenerator& random, std::span<LessonWord> lessonWords) {
  const int capacity = std::min(static_cast<int>(lessonWords.size()), kMaxLessonWords);
  const bool errorPile = model::IsErrorPile(pile);
  const bool sampling = pile == model::kUnderControl &&
                        (h.SessionType == model::kGainingControl || h.SessionType == model::kBrushUp);
  const int sample = sampling ? h.UnderControlSample : 0;
  // Error words, and Under Control words of these types answered right, stay
  // where they are after their lesson, so a continuation passes over the
  // batches already drawn; otherwise a cut Under Control lesson would offer the
  // same words again.
  const bool skipsDrawnBatches = errorPile || sampling;
  // The Under Control words answered wrongly in those batches wait in the
  // error pile now; they count among the drawn words, so that each word is
  // drilled once and the words beyond the cut are not passed over.
  const int drawnErrorsPile = sampling ? pile + 1 : 0;
  const int skip = skipsDrawnBatches ? h.OverflowBatch * kMaxLessonWords : 0;
  // The lesson size limit holds for the piles other than New Word, not for errors.
  const bool limited = h.MaxLessonSize > 0 && !errorPile && pile != model::kNewWord;
  int count = 0;
  int skipped = 0;
  bool cut = false;

  platform::BlockFile file;
  const FileResult<EntryScan> scan = OpenForScan(file, fileName, h);
  if (!scan) return scan.Problem();
  FileResult<> scanned = ScanEntries(file, fileName, *scan, [&](PileEntry& entry) {
    if (entry.Pile != pile) {
      if (entry.Pile == drawnErrorsPile && skipped < skip) ++skipped;
      return true;
    }
    bool selected;
    if (pile == model::kUnderControl)
      selected = entry.Due == lessonNumber || random.Draw(h.TotalWords) < sample;
    else if (pile == model::kNewWord)
      selected = entry.Due == lessonNumber;
    else
      selected = entry.Due <= lessonNumber;
    if (!selected) return true;
    if (skipsDrawnBatches && skipped < skip) {
      ++skipped;
      return true;
    }
    if (count == capacity) {
      h.OverflowPile = static_cast<int16_t>(pile);
      ++h.OverflowBatch;
      cut = true;
      return false;
    }
    lessonWords[static_cast<size_t>(count++)].entry = entry;
    h.OverflowPile = 0;
    return !(limited && count == h.MaxLessonSize);
  });
  if (!scanned) return scanned.Problem();
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  // A continuation whose scan finds nothing more ends the overflow too;
  // otherwise the menu would offer the same empty lesson again and again.
  if (!cut) h.OverflowPile = 0;
  if (FileResult<> loaded = LoadWordRecords(lessonWords.first(static_cast<size_t>(count))); !loaded)
    return loaded.Problem();
  return count;
}

FileResult<int> MarkPileWords(std::string_view fileName, const LessonFileHeader& header, int pile, int group,
                              std::span<char> flags) {
  platform::BlockFile file;
  int count = 0;
  const FileResult<EntryScan> scan = OpenForScan(file, fileName, header);
  if (!scan) return scan.Problem();
  FileResult<> scanned = ScanEntries(file, fileName, *scan, [&](PileEntry& entry) -> FileResult<bool> {
    if ((pile == 0 || entry.Pile == pile) && (group == 0 || entry.Due == group)) {
      const auto index = static_cast<size_t>(entry.WordNumber - 1);
      if (index >= flags.size())
        return platform::DamagedFile(fileName, "word number " + std::to_string(entry.WordNumber) + " beyond the list");
      flags[index] = '1';
      ++count;
    }
    return true;
  });
  if (!scanned) return scanned.Problem();
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  return count;
}

FileResult<int> LoadPageEntries(std::string_view name, const LessonFileHeader& header,
                                std::span<const int16_t> listWords, int perPage, int page, int total,
                                std::span<LessonWord> lessonWords) {
  const int words = header.TotalWords;
  const int first = (page - 1) * perPage + 1;
  const int last = std::min({first + perPage - 1, total, static_cast<int>(listWords.size())});
  int count = 0;
  platform::BlockFile file;
  Block block{};
  if (FileResult<> opened = file.Open(name); !opened) return opened.Problem();
  for (int p = std::max(first, 1); p <= last && count < static_cast<int>(lessonWords.size()); ++p) {
    const int w = listWords[static_cast<size_t>(p - 1)];
    if (w <= 0) continue;
    if (w > words)
      return platform::DamagedFile(name,
                                   "word number " + std::to_string(w) + " beyond " + std::to_string(words) + " words");
    if (FileResult<> read = ReadBlockAt(file, EntryBlock(w), block); !read) return read.Problem();
    const PileEntry entry = DecodePileEntry(EntryBytes(block, w));
    if (FileResult<> sound = CheckEntry(entry, w, words, name); !sound) return sound.Problem();
    lessonWords[static_cast<size_t>(count++)].entry = entry;
  }
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  return count;
}

}  // namespace storage
