// SPDX-License-Identifier: GPL-3.0-or-later
// Pile moves and regrouping, each in one pass over the lesson file that ends
// with the header written.
#include "storage/pile_moves.h"

#include <algorithm>
#include <string>

#include "model/learning_model.h"
#include "platform/files/file_result.h"
#include "storage/lesson_scan.h"

namespace storage {
namespace {

using namespace model;
using platform::FileResult;

// The lesson pile number a word goes to under a move kind; 0 when it stays.
int MoveTarget(int kind, int pile) {
  // Kind 1 takes words from every other pile to New Word. Kinds 2 and 3 take only the listed
  // range, and 0 can mean "stays" because pile numbers start at 1.
  switch (kind) {
    case 1: return pile != kNewWord ? kNewWord : 0;
    case 2: return pile >= 3 && pile <= 8 ? kRecognized1 : 0;
    case 3: return pile == 5 || pile == 6 ? kRecognized2 : 0;
    default: return 0;
  }
}

// The overflow marker goes when the move emptied the pile it points at.
bool MoveClearsOverflow(int kind, int overflowPile) {
  switch (kind) {
    case 1: return true;
    case 2: return overflowPile >= 3 && overflowPile <= 9;
    case 3: return overflowPile >= 5 && overflowPile <= 7;
    default: return false;
  }
}

// A group size of 0 or less would divide by zero; only a damaged header holds one.
FileResult<> CheckGroupSize(int groupSize, std::string_view fileName) {
  // The upper limit also keeps the later casts of the group size to int16_t from losing anything.
  if (groupSize < 1 || groupSize > kMaxLessonWords)
    return platform::DamagedFile(fileName, "group size " + std::to_string(groupSize));
  return {};
}

FileResult<> MovePiles(platform::BlockFile& file, std::string_view fileName, const EntryScan& scan,
                       LessonFileHeader& h, int kind) {
  // The visitor takes the entry by reference: ScanEntries compares it with its earlier state and
  // writes the block back only if something changed.
  return ScanEntries(file, fileName, scan, [&](PileEntry& entry) {
    const int target = MoveTarget(kind, entry.Pile);
    if (target == 0) return true;
    // The counts follow each word as it moves, so their sum stays the same. The index is in range
    // because ScanEntries runs CheckEntry, which refuses piles outside 1..14, before it calls the
    // visitor.
    --h.PileCount[static_cast<size_t>(entry.Pile)];
    ++h.PileCount[static_cast<size_t>(target)];
    entry.Pile = static_cast<int16_t>(target);
    return true;
  });
}

// The header changes of a regrouping, then the new due numbers of the pile's words.
FileResult<> Regroup(platform::BlockFile& file, std::string_view fileName, const EntryScan& scan, LessonFileHeader& h,
                     int pile, int session, uint8_t order, int groupSize, model::RandomGenerator& random) {
  // Division rounded up: 45 words in groups of 20 give 44 / 20 + 1 = 3 groups, and 40 words give
  // 39 / 20 + 1 = 2. An empty pile with that size gives 1, since -1 / 20 is 0.
  const int groups = (h.PileCount[static_cast<size_t>(pile)] - 1) / groupSize + 1;
  if (pile == kNewWord) {
    h.NewWordLessons = static_cast<int16_t>(groups);
    h.NewWordsPerLesson = static_cast<int16_t>(groupSize);
    h.NewWordOrder = order;
    h.MaxNewWordsPerLessonUsed = static_cast<int16_t>(std::max<int>(h.MaxNewWordsPerLessonUsed, groupSize));
  }
  if (h.OverflowPile == pile) {
    h.OverflowPile = 0;
    h.OverflowBatch = 0;
  }
  // Must come before base and current are set below, since both start from h.Session.
  if (session > 0) {
    h.Session = static_cast<int16_t>(session);
    if (session == 1) h.LastPile = 12;
  }
  // Under Control words get a base in the past: session 40 with 8 groups gives 31. Session 5 with
  // 8 groups would give -4, which is raised to 1. Only the random order uses base.
  const int base = pile == kUnderControl ? std::max(h.Session - groups - 1, 1) : h.Session;

  int inGroup = 0;
  int current = h.Session;
  return ScanEntries(file, fileName, scan, [&](PileEntry& entry) {
    // Words set aside are skipped before the group counter moves, so they take no place in a
    // pre-set group.
    if (entry.Pile != pile || entry.SetAside != 0) return true;
    // Fills each group before starting the next, in file order. With session 1 and groups of 20,
    // the first 20 words get Due 1, the 21st gets 2 and the 41st gets 3.
    if (order == kPresetOrder) {
      if (inGroup < groupSize) {
        ++inGroup;
      } else {
        ++current;
        inGroup = 1;
      }
      entry.Due = static_cast<int16_t>(current);
    } else {
      // Each word draws for itself, so group sizes only come out near groupSize. Any order value
      // other than kPresetOrder ends up here.
      entry.Due = static_cast<int16_t>(base + random.Draw(groups));
    }
    return true;
  });
}

}  // namespace

FileResult<int> ApplySessionTypeChange(std::string_view fileName, LessonFileHeader& header, int oldType, int newType,
                                       int groupSize, uint8_t order, model::RandomGenerator& random) {
  LessonFileHeader& h = header;
  // Both types index MoveKindTable below, so they are checked before the lookup.
  if (!IsValidSessionType(oldType) || newType < 1 || newType > kRestartType)
    return platform::DamagedFile(fileName,
                                 "session type change " + std::to_string(oldType) + " to " + std::to_string(newType));
  // Has to precede CheckGroupSize, which refuses 0. The stored value goes through the same check.
  if (groupSize == 0) groupSize = h.NewWordsPerLesson;
  const int kind = MoveKindTable[static_cast<size_t>(oldType)][static_cast<size_t>(newType)];
  // Only kind 1 regroups, so only then does the group size matter. A bad one is refused before the
  // file is opened.
  if (kind == 1) {
    if (FileResult<> sound = CheckGroupSize(groupSize, fileName); !sound) return sound.Problem();
  }

  platform::BlockFile file;
  if (FileResult<> opened = OpenForRewrite(file, fileName); !opened) return opened.Problem();
  // OpenForRewrite has checked the file's own content; this matches the header in memory against
  // it. The same scan bounds serve both the move and the regrouping.
  const FileResult<EntryScan> scan = UsedPartScan(h, file, fileName);
  if (!scan) return scan.Problem();
  if (kind > 0) {
    if (FileResult<> moved = MovePiles(file, fileName, *scan, h, kind); !moved) return moved.Problem();
    if (MoveClearsOverflow(kind, h.OverflowPile)) {
      h.OverflowPile = 0;
      h.OverflowBatch = 0;
    }
    if (kind == 1 && oldType > kNewWordReview) CountUp(h.Restarts);
  }
  // 0 means not yet reached, so the first session number recorded is kept on later changes.
  if (newType == kGainingControl && h.FirstGainingSession == 0) h.FirstGainingSession = h.TotalSessions;
  if (newType == kMaintenance && h.FirstMaintenanceSession == 0) h.FirstMaintenanceSession = h.TotalSessions;
  h.SessionType = static_cast<uint8_t>(newType == kRestartType ? kGainingControl : newType);
  if (kind == 1) {
    // Runs after MovePiles because the number of groups comes from PileCount[kNewWord], which that
    // pass has just raised.
    if (FileResult<> regrouped = Regroup(file, fileName, *scan, h, kNewWord, 1, order, groupSize, random); !regrouped)
      return regrouped.Problem();
  }
  // The header goes out last, once the passes above have settled its counts, session and type. The
  // move kind is returned only if the close succeeds as well.
  if (FileResult<> written = WriteLessonHeader(file, h); !written) return written.Problem();
  if (FileResult<> closed = file.Close(); !closed) return closed.Problem();
  return kind;
}

// A groupSize of 0 is refused here; unlike ApplySessionTypeChange, this does not fall back on
// NewWordsPerLesson. The pile number indexes PileCount unchecked, so the caller must pass a valid
// one.
FileResult<> RegroupPile(std::string_view fileName, LessonFileHeader& header, int pile, int session, uint8_t order,
                         int groupSize, model::RandomGenerator& random) {
  if (FileResult<> sound = CheckGroupSize(groupSize, fileName); !sound) return sound;
  platform::BlockFile file;
  if (FileResult<> opened = OpenForRewrite(file, fileName); !opened) return opened;
  const FileResult<EntryScan> scan = UsedPartScan(header, file, fileName);
  if (!scan) return scan.Problem();
  if (FileResult<> regrouped = Regroup(file, fileName, *scan, header, pile, session, order, groupSize, random);
      !regrouped)
    return regrouped;
  if (FileResult<> written = WriteLessonHeader(file, header); !written) return written;
  return file.Close();
}

}  // namespace storage
