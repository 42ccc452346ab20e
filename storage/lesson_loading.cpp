// Gathering words from the lesson file: a lesson's due words, the earliest group
// of a pile, the marks of a listing, and the entries of one listing page.
#include <algorithm>

#include "app/program_state.h"
#include "lessons/learning_model.h"
#include "lessons/random.h"
#include "storage/lesson_file.h"
#include "storage/lesson_scan.h"
#include "storage/word_file.h"

namespace storage {
namespace {

// Opens the lesson file for a scan of the used part that the header describes.
EntryScan OpenForScan(platform::BlockFile& file) {
  OpenChecked(file, app::lessonFileName);
  return UsedPartScan(lessonHeader, SizeInBlocksChecked(file), app::lessonFileName);
}

void EnsureLessonWords() {
  if (lessonWords.size() < static_cast<size_t>(kMaxLessonWords)) lessonWords.resize(kMaxLessonWords);
}

}  // namespace

int EarliestGroupInPile(int pile) {
  platform::BlockFile file;
  int earliest = 9999;
  bool any = false;
  ScanEntries(file, app::lessonFileName, OpenForScan(file), [&](PileEntry& entry) {
    if (entry.Pile == pile && (!any || entry.Due < earliest)) {
      earliest = entry.Due;
      any = true;
    }
    return true;
  });
  CloseChecked(file);
  return earliest;
}

int LoadLessonWords(int pile, int lessonNumber) {
  EnsureLessonWords();
  LessonFileHeader& h = lessonHeader;
  const bool errorPile = lessons::IsErrorPile(pile);
  const bool sampling = pile == lessons::kUnderControl &&
                        (h.SessionType == lessons::kGainingControl || h.SessionType == lessons::kBrushUp);
  const int sample = sampling ? h.UnderControlSample : 0;
  // Error words, and Under Control words of these types, stay where they are
  // after their lesson, so a continuation skips the batches already drawn;
  // otherwise a cut Under Control lesson would offer the same 250 words forever.
  const bool skipsDrawnBatches = errorPile || sampling;
  const int skip = skipsDrawnBatches ? h.OverflowBatch * kMaxLessonWords : 0;
  // The lesson size limit holds for the piles other than New Word, not for errors.
  const bool limited = h.MaxLessonSize > 0 && !errorPile && pile != lessons::kNewWord;
  int count = 0;
  int skipped = 0;
  bool cut = false;

  platform::BlockFile file;
  ScanEntries(file, app::lessonFileName, OpenForScan(file), [&](PileEntry& entry) {
    if (entry.Pile != pile) return true;
    bool selected;
    if (pile == lessons::kUnderControl)
      selected = entry.Due == lessonNumber || lessons::Random(h.TotalWords) < sample;
    else if (pile == lessons::kNewWord)
      selected = entry.Due == lessonNumber;
    else
      selected = entry.Due <= lessonNumber;
    if (!selected) return true;
    if (skipsDrawnBatches && skipped < skip) {
      ++skipped;
      return true;
    }
    if (count == kMaxLessonWords) {
      h.OverflowPile = static_cast<int16_t>(pile);
      ++h.OverflowBatch;
      cut = true;
      return false;
    }
    lessonWords[static_cast<size_t>(count++)].entry = entry;
    h.OverflowPile = 0;
    return !(limited && count == h.MaxLessonSize);
  });
  CloseChecked(file);
  // A continuation whose scan finds nothing more ends the overflow too;
  // otherwise the menu would offer the same empty lesson again and again.
  if (!cut) h.OverflowPile = 0;
  LoadWordRecords(lessonWords, count);
  return count;
}

int MarkPileWords(int pile, int group, std::span<char> flags) {
  platform::BlockFile file;
  int count = 0;
  ScanEntries(file, app::lessonFileName, OpenForScan(file), [&](PileEntry& entry) {
    if ((pile == 0 || entry.Pile == pile) && (group == 0 || entry.Due == group)) {
      const auto index = static_cast<size_t>(entry.WordNumber - 1);
      if (index >= flags.size())
        ReportDamagedFile(app::lessonFileName, "word number " + std::to_string(entry.WordNumber) + " beyond the list");
      flags[index] = '1';
      ++count;
    }
    return true;
  });
  CloseChecked(file);
  return count;
}

int LoadPageEntries(std::span<const int16_t> listWords, int perPage, int page, int total) {
  EnsureLessonWords();
  const std::string& name = app::lessonFileName;
  const int words = lessonHeader.TotalWords;
  const int first = (page - 1) * perPage + 1;
  const int last = std::min({first + perPage - 1, total, static_cast<int>(listWords.size())});
  int count = 0;
  platform::BlockFile file;
  Block block{};
  OpenChecked(file, name);
  for (int p = std::max(first, 1); p <= last && count < static_cast<int>(lessonWords.size()); ++p) {
    const int w = listWords[static_cast<size_t>(p - 1)];
    if (w <= 0) continue;
    if (w > words) ReportDamagedFile(name, "word number " + std::to_string(w) + " beyond " + std::to_string(words) + " words");
    ReadBlockChecked(file, EntryBlock(w), block);
    const PileEntry entry = DecodePileEntry(EntryBytes(block, w));
    CheckEntry(entry, w, words, name);
    lessonWords[static_cast<size_t>(count++)].entry = entry;
  }
  CloseChecked(file);
  return count;
}

}  // namespace storage
