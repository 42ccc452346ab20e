// SPDX-License-Identifier: GPL-3.0-or-later
// The word display screens: shows the batch in memory and pages through it until
// "*"/ESC or until the caller has to load another batch, go to a word or accept an edit.
#include "browse/display_words.h"

#include <string>

#include "browse/word_screen.h"
#include "platform/speech/speech.h"
#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/input.h"

namespace browse {
namespace {

using Role = screen::ColorRole;
using screen::KeyWord;

constexpr std::string_view kNoWords = "No words to display";
constexpr std::string_view kNoMoreWords = "No more words";
constexpr std::string_view kNoPreviousWords = "No previous words";
constexpr std::string_view kInvalidKey = "Invalid key pressed.";

void FillScreen(screen::ScreenForm& form, const WordPager& call, int screenNumber, std::string_view foreignLabel,
                const screen::ColorScheme& colors) {
  for (int slot = 1; slot <= call.wordsPerScreen; ++slot) {
    const int i = (screenNumber - 1) * call.wordsPerScreen + slot;
    // The words held may be fewer than the caller counts; a slot past them stays empty.
    const bool held = i >= 1 && i <= call.batchWords && static_cast<size_t>(i) <= call.words.size();
    FillWordBlock(form, call, slot, held ? &call.words[static_cast<size_t>(i - 1)] : nullptr, foreignLabel, colors);
  }
}

// The foreign words of the screen, one after another, when it shows them to be
// learned; the edit screens show them to be changed and say nothing.
std::string WordsToSay(const WordPager& call, int screenNumber) {
  if (IsEditVariant(call)) return {};
  std::string words;
  for (int slot = 1; slot <= call.wordsPerScreen; ++slot) {
    const int i = (screenNumber - 1) * call.wordsPerScreen + slot;
    if (i < 1 || i > call.batchWords || static_cast<size_t>(i) > call.words.size()) break;
    std::string word = platform::TrimTrailing(call.words[static_cast<size_t>(i - 1)].word.Foreign);
    if (word.empty()) continue;
    if (!words.empty()) words += ", ";
    words += word;
  }
  return words;
}

}  // namespace

PagerResult DisplayWords(session::Session& s, const WordPager& pager) {
  WordPager call = pager;
  // Callers keep 1 or 4; anything else would not fit the form and counts as 1.
  if (call.wordsPerScreen != 4) call.wordsPerScreen = 1;
  const screen::ColorScheme& colors = s.screen.colors;

  const std::string foreignLabel = ForeignWordLabel(s.header.LanguageName);
  s.screen.accentKeysOn = true;
  bool returnToCaller = false;
  screen::ScreenForm form = LayoutWordScreen(call, s.languageName, colors);

  // Coming back from the previous batch, the user is paging backwards.
  int page = (call.arrivedWith == KeyWord::PageUp || call.arrivedWith == KeyWord::Bottom) ? LastScreenOfBatch(call)
                                                                                          : call.startScreen;
  std::string message;
  KeyWord key = KeyWord::None;

  while (!returnToCaller) {
    screen::SetItemText(form, kScreenCounterItem, ScreenCounterText(call, page));
    screen::SetMessage(form, kMessageItem, message, colors);
    // The words of the screen before stay as they are under a message.
    if (message.empty()) FillScreen(form, call, page, foreignLabel, colors);

    {
      const platform::SpokenWord spoken(WordsToSay(call, page),
                                        message.empty() ? platform::Saying::Now : platform::Saying::OnF2);
      key = screen::GetInput(form, s.screen);
    }
    // Every item is padded to its width, so later screens are drawn over this one.
    form.clearFirst = false;
    message.clear();

    if (key == KeyWord::Aster) break;
    if (call.batchCount == 0) {
      message = kNoWords;
    } else if (key == KeyWord::PageDown) {
      if (page * call.wordsPerScreen < call.batchWords) {
        ++page;
      } else if (call.batchNumber < call.batchCount) {
        returnToCaller = true;
      } else {
        message = kNoMoreWords;
      }
    } else if (key == KeyWord::PageUp) {
      if (page > 1) {
        --page;
      } else if (call.batchNumber != 1) {
        returnToCaller = true;
      } else {
        message = kNoPreviousWords;
      }
    } else if (key == KeyWord::Top) {
      if (call.batchNumber == 1) {
        page = 1;
      } else {
        returnToCaller = true;
      }
    } else if (key == KeyWord::Bottom) {
      if (call.batchNumber == call.batchCount) {
        page = LastScreenOfBatch(call);
      } else {
        returnToCaller = true;
      }
    } else if (key == KeyWord::Pound) {
      // Keep the first word of the screen in view.
      const int firstWord = (page - 1) * call.wordsPerScreen + 1;
      call.wordsPerScreen = call.wordsPerScreen == 1 ? 4 : 1;
      page = (firstWord - 1) / call.wordsPerScreen + 1;
      form = LayoutWordScreen(call, s.languageName, colors);
    } else {
      const std::string goTo = platform::TrimLeading(platform::TrimTrailing(screen::ItemText(form, kGoToItem)));
      if (!goTo.empty() && call.ordering != ListOrder::Preset) {
        returnToCaller = true;
      } else if (IsEditVariant(call)) {
        returnToCaller = true;
      } else {
        message = kInvalidKey;
      }
    }
  }
  return PagerResult{key, call.wordsPerScreen, screen::ItemText(form, kGoToItem),
                     screen::ItemText(form, kFirstEnglishItem), screen::ItemText(form, kFirstClueItem)};
}

}  // namespace browse
