// SPDX-License-Identifier: GPL-3.0-or-later
// The word listing: one pass per menu visit marks the chosen words, orders
// them through an index, and walks them in batches loaded from the lesson and
// word files, shown on the display screens or printed a page a batch.
#include "browse/list_words.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "browse/print_page.h"
#include "browse/word_lookup.h"
#include "model/learning_model.h"
#include "platform/files/file_lock.h"
#include "platform/files/open_checks.h"
#include "platform/files/stale_saves.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"
#include "session/file_failure.h"
#include "storage/english_index.h"
#include "storage/index_entry.h"
#include "storage/lesson_loading.h"
#include "storage/selection_list.h"
#include "storage/word_file.h"

namespace browse {
namespace {

using Role = screen::ColorRole;

// A display batch holds four words, the size the word buffer starts with, while an edit batch
// holds one, so that words[0] is always the word on the screen when an edit is confirmed. Printing
// replaces the batch size with the number of words that fit on a page.
constexpr int kDisplayBatchSize = 4;
constexpr int kEditBatchSize = 1;

enum IndexWaitItem : int { kIndexWaitTextItem = 1, kIndexWaitCursorItem, kIndexWaitItemCount = kIndexWaitCursorItem };

constexpr std::array<screen::ItemLayout, kIndexWaitItemCount> kIndexWaitItems = screen::ItemTable<IndexWaitItem>({
    {kIndexWaitTextItem, {10, 10, 50, Role::Emphasized, kIndexWaitText}},
    {kIndexWaitCursorItem, {10, 70, 0, Role::Normal, ""}},
});
constexpr screen::ScreenDescription kIndexWaitScreen{kIndexWaitItems, {}, kIndexWaitCursorItem};

// Preset leaves the switch and takes the word-number source, so that order needs no index file.
storage::ListSource SourceOf(ListOrder ordering) {
  switch (ordering) {
    case ListOrder::English: return storage::ListSource::EnglishIndex;
    case ListOrder::Foreign: return storage::ListSource::ForeignIndex;
    case ListOrder::Preset: break;
  }
  return storage::ListSource::WordNumbers;
}

// Look-up shares the word DISPLAY with the display listing.
std::string_view TitleStart(ListMode mode) {
  switch (mode) {
    case ListMode::Print: return "PRINT OF";
    case ListMode::Edit: return "EDIT";
    case ListMode::Display:
    case ListMode::Lookup: break;
  }
  return "DISPLAY";
}

// Where list position p lies: its batch and the screen of the batch that shows it.
struct ListPlace {
  // Both numbers count from 1. The screen number assumes one word per screen, so whoever uses it
  // also sets wordsPerScreen to 1.
  int batch = 1;
  int startScreen = 1;
};
// The position is first held within 1 to count, and an empty list is treated as one word long, so
// the result is at least batch 1, screen 1. With batches of 4 and 10 words, position 6 gives batch
// (6 - 1) / 4 + 1 = 2 and screen 6 - 4 = 2; position 12 is held to 10 and gives batch 3, screen 2.
ListPlace PlaceOfPosition(int position, int count, int batchSize) {
  const int p = std::clamp(position, 1, std::max(count, 1));
  const int batch = (p - 1) / batchSize + 1;
  return {batch, p - (batch - 1) * batchSize};
}

// The state of one run of the listing, from its first menu to its end.
struct Listing {
  Listing(session::Session& session, ListMode listMode) : s(session), mode(listMode) {}

  session::Session& s;
  ListMode mode;
  // Held by pointer so that ListWords can release it before it rebuilds the index.
  std::unique_ptr<storage::SelectionList> list = std::make_unique<storage::SelectionList>();
  // Holds one batch at a time. LoadBatch overwrites it, so spans into it describe only the batch
  // loaded last.
  std::vector<storage::LessonWord> words = std::vector<storage::LessonWord>(kDisplayBatchSize);
  platform::Printer printer;
  // Carried from batch to batch and from one menu pass to the next, as the user last left it on
  // the display screens.
  int16_t wordsPerScreen = 1;
  int batchSize = kDisplayBatchSize;
  // Applies to the next batch shown only; DisplayBatches puts it back to 1 after each visit.
  int startScreen = 1;
  // Carries the result of one pass into the next menu visit, which shows it. A pass goes on past
  // the menu only while it is empty.
  std::string message;
  std::string refusal;  // why the vocabulary cannot be listed at all
  // Set once an English text was saved; ListWords then rebuilds the index a single time at the end
  // instead of after each edit.
  bool englishChanged = false;
  KeptChoices kept;
};

// Reuses the menu the user has just answered as the progress screen. Its entry items are locked
// first because no more answers are taken while the pages print.
void ShowPrintProgress(Listing& run, screen::ScreenForm& menu, int pages, int count) {
  LockListMenu(menu);
  screen::SetItemText(menu, ListMenuItem::kMessage,
                      "Printing " + platform::IntToText(static_cast<int16_t>(pages)) + " pages, with " +
                          platform::IntToText(static_cast<int16_t>(count)) + " words.");
  screen::SetItemRole(menu, ListMenuItem::kMessage, Role::Emphasized, run.s.screen.colors);
  screen::SetItemText(menu, ListMenuItem::kHint, "Hit any key to cancel print");
  screen::GetInput(menu, run.s.screen);
}

// The process number is added only when the lock attempt gave a positive one.
std::string VocabularyInUseMessage(pid_t holder) {
  std::string message = "The vocabulary is in use on another terminal";
  if (holder > 0) message += " (process " + std::to_string(holder) + ")";
  return message + ".";
}

void ShowIndexWait(session::Session& s) {
  screen::ScreenForm form = screen::MakeForm(kIndexWaitScreen, s.screen.colors);
  screen::GetInput(form, s.screen);
}

// Loads the batch's pile entries and word records; returns how many.
int LoadBatch(Listing& run, int count, int batch) {
  const int loaded = session::Checked(storage::LoadPageEntries(run.s.lessonFileName, run.s.header,
                                      std::span<const int16_t>(run.list->ListWord).first(static_cast<size_t>(count)),
                                      run.batchSize, batch, count, run.words));
  session::Checked(storage::LoadWordRecords(std::span(run.words).first(static_cast<size_t>(loaded))));
  return loaded;
}

// Prints one page per batch and stops at the first page that leaves a message, which stays in
// run.message. Only a run through the last page ends with kDonePrinting, and ListingPass compares
// against that text when it closes the printer.
void PrintBatches(Listing& run, const ListChoices& choices, int count, int batches, const std::string& title) {
  for (int batch = 1;; ++batch) {
    const int loaded = LoadBatch(run, count, batch);
    run.message = PrintPage(run.printer, PrintJob{batch, batches,
                                                  std::span(run.words).first(static_cast<size_t>(loaded)),
                                                  choices.format, choices.ordering, title,
                                                  run.s.languageName});
    if (!run.message.empty()) return;
    if (batch >= batches) break;
  }
  run.message = kDonePrinting;
}

void DisplayBatches(Listing& run, const ListChoices& choices, int count, int batches, int batch,
                    const std::string& title) {
  // Tells the pager which key led to this batch; there is none for the first.
  screen::KeyWord arrivedWith = screen::KeyWord::None;
  for (;;) {
    // The batch is read again on every round, even when the batch number has not changed, so a
    // word just edited is shown as the files now hold it.
    const int loaded = LoadBatch(run, count, batch);
    WordPager pager;
    pager.words = std::span(run.words).first(static_cast<size_t>(loaded));
    pager.batchNumber = static_cast<int16_t>(batch);
    pager.batchCount = static_cast<int16_t>(batches);
    pager.batchWords = static_cast<int16_t>(loaded);
    pager.batchSize = static_cast<int16_t>(run.batchSize);
    pager.wordsPerScreen = run.wordsPerScreen;
    pager.ordering = choices.ordering;
    pager.mode = run.mode;
    pager.startScreen = static_cast<int16_t>(run.startScreen);
    pager.title = title;
    pager.totalWords = static_cast<int16_t>(count);
    pager.arrivedWith = arrivedWith;
    const PagerResult result = DisplayWords(run.s, pager);
    run.wordsPerScreen = result.wordsPerScreen;
    // A start inside a batch is meant for one visit. Without this reset, paging on after a search
    // would open the next batch at the same inner screen.
    run.startScreen = 1;
    arrivedWith = result.key;
    switch (result.key) {
      case screen::KeyWord::Aster: return;
      // Paging stops at the first and last batch instead of wrapping round.
      case screen::KeyWord::PageUp: batch = std::max(batch - 1, 1); break;
      case screen::KeyWord::PageDown: batch = std::min(batch + 1, batches); break;
      case screen::KeyWord::Top: batch = 1; break;
      case screen::KeyWord::Bottom: batch = batches; break;
      default:
        // Go-to text comes before an edit: when it is not blank, the list jumps and changes typed
        // on the same screen are not offered for saving.
        if (!platform::TrimLeading(platform::TrimTrailing(result.goToText)).empty()) {
          // The place found is a screen number that counts single words, so the display must go
          // back to one word per screen.
          run.wordsPerScreen = 1;
          const ListPlace place = PlaceOfPosition(storage::FindInList(result.goToText, *run.list), count,
                                                  run.batchSize);
          batch = place.batch;
          run.startScreen = place.startScreen;
        } else if (run.mode == ListMode::Edit && loaded > 0) {
          // The batch size of 1 in edit mode makes words[0] the word just shown. With an unchanged
          // or declined edit the loop simply shows the same batch again.
          const EditOutcome outcome = ConfirmWordEdit(run.s, pager, run.words[0], result.english, result.clue);
          if (outcome == EditOutcome::SavedWithEnglish) run.englishChanged = true;
        }
        break;
    }
  }
}

// One pass: the menu (or the edit and look-up's fixed choices), the marks, the
// order, then the printing or the display. True when the user leaves.
bool ListingPass(Listing& run, ListOrder ordering, std::string_view searchWord) {
  const bool oneWordStart = run.mode == ListMode::Edit || run.mode == ListMode::Lookup;
  const int totalWords = run.s.header.TotalWords;
  storage::ClearSelection(*run.list, totalWords);
  ListChoices choices;
  screen::ScreenForm menu;
  if (oneWordStart) {
    choices.ordering = ordering;
    run.message.clear();
  } else if (RunListMenu(run.s, run.mode, run.kept, choices, run.message, run.printer, menu) == MenuOutcome::Left) {
    return true;
  }
  if (!run.message.empty()) return oneWordStart;

  // The selection list has room for the largest vocabulary a listing takes.
  if (totalWords > storage::kMaxVocabularyWords) {
    run.message = "Too many words to list: " + std::to_string(totalWords) + ", at most " +
                  std::to_string(storage::kMaxVocabularyWords);
    run.refusal = run.message;
    return oneWordStart;
  }
  const int count = session::Checked(storage::MarkPileWords(run.s.lessonFileName, run.s.header, choices.pile, choices.group,
                                    std::span(run.list->Selected).first(static_cast<size_t>(std::max(totalWords, 0)))));
  if (run.mode == ListMode::Print) {
    run.batchSize = (choices.linesPerPage - 3) / choices.linesPerWord;
    run.words.resize(static_cast<size_t>(std::clamp(run.batchSize, 1, std::max(count, 1))));
  }
  const int batches = (count - 1) / run.batchSize + 1;
  if (count == 0) {
    run.message = kNoWordsSelected;
    return oneWordStart;
  }

  // An index is derived from the word file: one that no longer matches it (left
  // by a word edit cut off before its rebuild, a build killed before its word
  // file, a short or damaged copy) is rebuilt now, where it can be saved.
  const storage::ListSource source = SourceOf(choices.ordering);
  if (source != storage::ListSource::WordNumbers && !storage::IndexInStep(source, totalWords) &&
      platform::WholeSaveRefusal(source == storage::ListSource::EnglishIndex ? storage::kEnglishIndexName
                                                                               : storage::kForeignIndexName) == 0) {
    ShowIndexWait(run.s);
    session::Checked(storage::RebuildIndex(source, totalWords));
  }
  const int ordered =
      session::Checked(storage::BuildOrderedList(SourceOf(choices.ordering), totalWords, *run.list));
  int batch = 1;
  if (oneWordStart) {
    run.wordsPerScreen = 1;
    const ListPlace place = PlaceOfPosition(storage::FindInList(searchWord, *run.list), std::min(count, ordered),
                                            run.batchSize);
    batch = place.batch;
    run.startScreen = place.startScreen;
  }
  const std::string title = ListTitle(run.mode, choices, count);
  if (run.mode == ListMode::Print) {
    ShowPrintProgress(run, menu, batches, count);
    run.message.clear();
    PrintBatches(run, choices, count, batches, title);
  } else {
    DisplayBatches(run, choices, count, batches, batch, title);
  }
  if (run.printer.IsOpen() && run.message == kPrintCancelled) {
    run.printer.Abandon();  // a cancelled print is not waited for
  } else if (run.printer.IsOpen()) {
    // A print command that fails at the end has not printed: that is the news.
    std::string closing = ClosePrinter(run.printer);
    if (!closing.empty() && run.message == kDonePrinting) run.message = std::move(closing);
  }
  return oneWordStart;
}


}  // namespace

// A pile is named only for selection 'B' with a valid pile number, which also guards the index
// into PileNames; otherwise the title says ALL WORDS. A group other than 0 gives NEXT in place of
// ALL, and an error pile ends in ERRORS in place of WORDS.
std::string ListTitle(ListMode mode, const ListChoices& choices, int count) {
  std::string title(TitleStart(mode));
  if (choices.selection != 'B' || !model::IsValidPile(choices.pile)) {
    title += " ALL WORDS";
  } else {
    title += choices.group != 0 ? " NEXT " : " ALL ";
    title += platform::UpperText(model::PileNames[static_cast<size_t>(choices.pile)]);
    title += model::IsErrorPile(choices.pile) ? " ERRORS" : " WORDS";
  }
  title += " (" + platform::IntToText(static_cast<int16_t>(count)) + ")";
  return platform::Cut(title, 45);
}

std::string ListWords(session::Session& s, ListMode mode, ListOrder ordering, std::string_view searchWord) {
  Listing run(s, mode);
  run.batchSize = mode == ListMode::Edit ? kEditBatchSize : kDisplayBatchSize;
  // Words are edited by one program at a time: the vocabulary is held until
  // the index is rebuilt.
  platform::FileLock vocabularyLock;
  if (mode == ListMode::Edit) {
    const platform::LockAttempt lock = vocabularyLock.TakeFolderOf(storage::kWordFileName);
    if (lock.outcome == platform::LockOutcome::HeldElsewhere) return VocabularyInUseMessage(lock.holder);
    // Saves of the vocabulary a killed edit or build left unfinished: with the
    // folder held, no save of them is running.
    if (lock.outcome == platform::LockOutcome::Taken)
      for (const char* name : {storage::kWordFileName, storage::kEnglishIndexName, storage::kForeignIndexName})
        platform::RemoveStaleSaves(name, platform::StaleSaves::AllLockHeld);
  }
  while (!ListingPass(run, ordering, searchWord)) {
  }
  if (run.printer.IsOpen()) ClosePrinter(run.printer);
  const bool rebuild = run.englishChanged;
  const std::string refusal = run.refusal;
  run.list.reset();
  run.words.clear();
  if (rebuild) {
    ShowIndexWait(s);
    session::Checked(storage::RebuildEnglishIndex(s.header.TotalWords));
  }
  return refusal;
}

void DisplayWordList(session::Session& s) { ListWords(s, ListMode::Display); }
void PrintWordList(session::Session& s) { ListWords(s, ListMode::Print); }

}  // namespace browse
