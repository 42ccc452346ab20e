// The word display screens: shows the batch in memory and pages through it until
// "*"/ESC or until the caller has to load another batch, go to a word or accept an edit.
#include "browse/display_words.h"

#include <string>

#include "browse/word_screen.h"
#include "screen/form.h"
#include "screen/form_table.h"
#include "screen/text.h"
#include "storage/lesson_file.h"

namespace browse {
namespace {

using Role = screen::ColorRole;

constexpr std::string_view kNoWords = "No words to display";
constexpr std::string_view kNoMoreWords = "No more words";
constexpr std::string_view kNoPreviousWords = "No previous words";
constexpr std::string_view kInvalidKey = "Invalid key pressed.";

void FillScreen(const WordScreenCall& call, int screenNumber, std::string_view foreignLabel) {
  for (int slot = 1; slot <= call.wordsPerScreen; ++slot) {
    const int i = (screenNumber - 1) * call.wordsPerScreen + slot;
    // The words held may be fewer than the caller counts; a slot past them stays empty.
    const bool held = i >= 1 && i <= call.batchWords && static_cast<size_t>(i) <= storage::lessonWords.size();
    FillWordBlock(call, slot, held ? &storage::lessonWords[static_cast<size_t>(i - 1)] : nullptr, foreignLabel);
  }
}

}  // namespace

void DisplayWords(int16_t batchNumber, int16_t batchCount, int16_t batchWords, int16_t batchSize,
                  int16_t& wordsPerScreen, std::string_view ordering, std::string_view mode,
                  int16_t startScreen, std::string_view title, int16_t totalWords) {
  screen::ScreenForm& form = screen::sharedForm;
  // Callers keep 1 or 4; anything else would not fit the form and counts as 1.
  if (wordsPerScreen != 4) wordsPerScreen = 1;
  WordScreenCall call{batchNumber, batchCount, batchWords, batchSize, wordsPerScreen,
                      ordering,    mode,       title,      totalWords};

  const std::string foreignLabel = ForeignWordLabel(storage::lessonHeader.LanguageName);
  screen::accentKeysOn = true;
  bool returnToCaller = false;
  LayoutWordScreen(call);

  // Coming back from the previous batch, the user is paging backwards.
  int s = (form.resultKey == "pgup" || form.resultKey == "bottom") ? LastScreenOfBatch(call) : startScreen;
  std::string message;

  while (!returnToCaller) {
    screen::SetItemText(form, kScreenCounterItem, ScreenCounterText(call, s));
    screen::SetItemText(form, kMessageItem, message);
    screen::SetItemRole(form, kMessageItem, message.empty() ? Role::Normal : Role::Emphasized);
    // The words of the screen before stay as they are under a message.
    if (message.empty()) FillScreen(call, s, foreignLabel);

    screen::GetInput(form);
    // Every item is padded to its width, so later screens are drawn over this one.
    form.clearFirst = false;
    message.clear();

    const std::string& key = form.resultKey;
    if (key == "aster") break;
    if (batchCount == 0) {
      message = kNoWords;
    } else if (key == "pgdn") {
      if (s * call.wordsPerScreen < batchWords) {
        ++s;
      } else if (batchNumber < batchCount) {
        returnToCaller = true;
      } else {
        message = kNoMoreWords;
      }
    } else if (key == "pgup") {
      if (s > 1) {
        --s;
      } else if (batchNumber != 1) {
        returnToCaller = true;
      } else {
        message = kNoPreviousWords;
      }
    } else if (key == "top") {
      if (batchNumber == 1) {
        s = 1;
      } else {
        returnToCaller = true;
      }
    } else if (key == "bottom") {
      if (batchNumber == batchCount) {
        s = LastScreenOfBatch(call);
      } else {
        returnToCaller = true;
      }
    } else if (key == "pound") {
      // Keep the first word of the screen in view.
      const int firstWord = (s - 1) * call.wordsPerScreen + 1;
      call.wordsPerScreen = call.wordsPerScreen == 1 ? 4 : 1;
      wordsPerScreen = call.wordsPerScreen;
      s = (firstWord - 1) / call.wordsPerScreen + 1;
      LayoutWordScreen(call);
    } else {
      const std::string goTo = screen::TrimLeading(screen::TrimTrailing(form.items[kGoToItem].text));
      if (!goTo.empty() && ordering != "P") {
        returnToCaller = true;
      } else if (IsEditVariant(call)) {
        returnToCaller = true;
      } else {
        message = kInvalidKey;
      }
    }
  }
}

}  // namespace browse
