// SPDX-License-Identifier: GPL-3.0-or-later
// The one Y/N question: each of its options against the keys a user types.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "screen/form_table.h"
#include "screen/yes_no.h"
#include "tests/support/screen_console.h"

namespace {

using screen::AnswerReading;
using screen::AsterKey;
using screen::OtherAnswer;
using screen::QuestionInput;
using screen::YesNoAnswer;
using screen::YesNoOptions;
using screen_test::RowText;
using screen_test::ScreenTest;

// One constant screen with three items serves every test here: the form is made from it,
// PutYesNoQuestion fills in question and answer, and the scripted keys drive AskYesNo to its
// result. The console keeps the screen as it stood at each key read, so a test can check what the
// user saw on the way as well as the answer returned. The script must be in place before the
// question is asked. Items count from 1 because a messageItem of 0 means that no message line was
// given.
enum TestItem : int { kQuestion = 1, kAnswer, kMessage, kTestItemCount = kMessage };

constexpr int kMessageRow = 12;
constexpr std::string_view kEarlierMessage = "earlier message";
constexpr std::string_view kWrong = "Answer Y or N.";

// The answer is three wide, so that "yes" tells the whole answer from its first letter.
constexpr std::array<screen::ItemLayout, kTestItemCount> kItems = screen::ItemTable<TestItem>({
    {kQuestion, {10, 1, 20, screen::ColorRole::Normal, ""}},
    {kAnswer, {10, 22, 3, screen::ColorRole::Normal, ""}},
    {kMessage, {kMessageRow, 1, 40, screen::ColorRole::Normal, ""}},
});
constexpr screen::ScreenDescription kTestScreen{kItems, {}};

// Each set names only what differs from the defaults: the whole field is the answer, * cancels and
// any other answer is asked again.
constexpr YesNoOptions kWhole{.messageItem = kMessage, .wrongAnswer = kWrong};
constexpr YesNoOptions kWholeSilent{.messageItem = kMessage};
constexpr YesNoOptions kFirstLetter{.reading = AnswerReading::FirstLetter, .messageItem = kMessage};
constexpr YesNoOptions kStarTyped{.reading = AnswerReading::FirstLetter, .aster = AsterKey::IsTyped};
// Any other answer ends the question here, so the script for x needs just one <ENTER>.
constexpr YesNoOptions kOtherIsNo{.otherAnswer = OtherAnswer::CountsAsNo, .messageItem = kMessage};
constexpr YesNoOptions kEditorOnly{.input = QuestionInput::EditorOnly, .messageItem = kMessage};
constexpr YesNoOptions kNoMessageLine{};

struct Case {
  std::string_view what;
  YesNoOptions options;
  std::string_view keys;
  YesNoAnswer want;
  std::string_view wantShownMessage;  // on the message row while the last key was read
  bool wantKeyHelp = false;
};

TEST_F(ScreenTest, AskYesNoReadsTheAnswerByItsOptions) {
  // Where a wrong answer was typed, <HOME><CEND> empties the field before the next one. Without it
  // the n typed after "yes" would not stand alone and the whole-answer reading would refuse it
  // again. After an empty field nothing needs clearing.
  const Case cases[] = {
      {"whole answer y", kWhole, "y<ENTER>", YesNoAnswer::Yes, ""},
      {"whole answer N", kWhole, "N<ENTER>", YesNoAnswer::No, ""},
      {"whole answer: yes is wrong, with the message", kWhole, "yes<ENTER><HOME><CEND>n<ENTER>", YesNoAnswer::No,
       kWrong},
      {"whole answer: an empty field is wrong", kWhole, "<ENTER>Y<ENTER>", YesNoAnswer::Yes, kWrong},
      {"wrong answer asked again silently", kWholeSilent, "x<ENTER><HOME><CEND>y<ENTER>", YesNoAnswer::Yes, ""},
      {"first letter: yes is Y", kFirstLetter, "yes<ENTER>", YesNoAnswer::Yes, ""},
      {"first letter: nope is N", kFirstLetter, "nope<ENTER>", YesNoAnswer::No, ""},
      {"first letter: an empty field is asked again", kFirstLetter, "<ENTER>n<ENTER>", YesNoAnswer::No, ""},
      {"* cancels", kWhole, "*", YesNoAnswer::Cancelled, ""},
      {"ESC cancels", kWhole, "<ESC>", YesNoAnswer::Cancelled, ""},
      {"* after a wrong answer cancels", kWhole, "x<ENTER>*", YesNoAnswer::Cancelled, kWrong},
      {"* typed as a letter is wrong", kStarTyped, "*<ENTER><HOME><CEND>y<ENTER>", YesNoAnswer::Yes, ""},
      {"another answer counts as N", kOtherIsNo, "x<ENTER>", YesNoAnswer::No, ""},
      {"key help on the way", kWhole, "<F1> y<ENTER>", YesNoAnswer::Yes, "", true},
      {"the editor alone offers no key help", kEditorOnly, "<F1>y<ENTER>", YesNoAnswer::Yes, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what));
    // The cases share one console, so keys or screens left by one would be taken for the next
    // one's.
    console.keys.clear();
    console.shownAtRead.clear();
    console.Script(c.keys);
    screen::ScreenForm form = screen::MakeForm(kTestScreen, settings.colors);
    screen::PutYesNoQuestion(form, {kQuestion, "Sure? (Y/N)", screen::ColorRole::Emphasized, kAnswer, ""},
                             settings.colors);
    EXPECT_EQ(screen::AskYesNo(form, kAnswer, settings, c.options), c.want);
    // A key left over means the question ended too early: were "yes" taken as a whole answer,
    // <HOME><CEND>n<ENTER> would remain.
    EXPECT_TRUE(console.keys.empty()) << "asked until the last answer";
    // The next check calls back(), which is undefined on an empty list, so the test has to stop
    // here.
    ASSERT_FALSE(console.shownAtRead.empty());
    // The last screen was kept before its key took effect. For "x<ENTER>*" it is the one * was
    // read on, with the message that <ENTER> brought.
    EXPECT_EQ(platform::TrimTrailing(RowText(console.shownAtRead.back(), kMessageRow)), c.wantShownMessage);
    // The key help is gone again by the last read, so all the screens kept are searched for its
    // title.
    bool keyHelpShown = false;
    for (const platform::VideoMemory& shown : console.shownAtRead)
      keyHelpShown = keyHelpShown || RowText(shown, 1).find("KEY ASSIGNMENTS") != std::string::npos;
    EXPECT_EQ(keyHelpShown, c.wantKeyHelp);
  }
}

TEST_F(ScreenTest, AYesNoQuestionStartsOnItsAnswer) {
  screen::ScreenForm form = screen::MakeForm(kTestScreen, settings.colors);
  screen::PutYesNoQuestion(form, {kQuestion, "Sure? (Y/N)", screen::ColorRole::Emphasized, kAnswer, "N"},
                           settings.colors);
  console.Script("<ENTER>");
  EXPECT_EQ(screen::AskYesNo(form, kAnswer, settings, kWhole), YesNoAnswer::No) << "the answer held counts";
  const platform::VideoMemory& shown = console.shownAtRead.back();
  // Columns 1 to 24 take in both items: the question's 20 columns, a blank at 21, and the answer's
  // three at 22 to 24.
  EXPECT_EQ(RowText(shown, 10, 1, 24), "Sure? (Y/N)          N  ");
  // The table gives both items the Normal role, so these colours can only come from putting the
  // question.
  EXPECT_EQ(shown.at(10, 1).attr, settings.colors.emphasized);
  EXPECT_EQ(shown.at(10, 22).attr, settings.colors.entry);
}

// The colour screen's earlier message goes with the first answer; the session
// type screen's note stays while it asks again.
TEST_F(ScreenTest, AYesNoQuestionEmptiesOnlyTheMessageLineItIsGiven) {
  // Both sets read the answer alike and differ only in messageItem, so a different outcome is due
  // to that alone.
  for (const YesNoOptions& options : {kWholeSilent, kNoMessageLine}) {
    screen::ScreenForm form = screen::MakeForm(kTestScreen, settings.colors);
    screen::SetMessage(form, kMessage, kEarlierMessage, settings.colors);
    screen::PutYesNoQuestion(form, {kQuestion, "Sure? (Y/N)", screen::ColorRole::Emphasized, kAnswer, ""},
                             settings.colors);
    console.shownAtRead.clear();
    console.Script("x<ENTER><HOME><CEND>y<ENTER>");
    EXPECT_EQ(screen::AskYesNo(form, kAnswer, settings, options), YesNoAnswer::Yes);
    const bool owned = options.messageItem != 0;
    EXPECT_EQ(platform::TrimTrailing(RowText(console.shownAtRead.back(), kMessageRow)), owned ? "" : kEarlierMessage);
    // The form's own text is checked too, since the screen kept above shows only the state before
    // the last key.
    EXPECT_EQ(screen::ItemText(form, kMessage), owned ? "" : kEarlierMessage);
  }
}

}  // namespace
