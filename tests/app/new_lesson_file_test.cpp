// SPDX-License-Identifier: GPL-3.0-or-later
// The new-user screen that builds the personal lesson file.
#include "app/new_lesson_file.h"

#include "tests/storage/storage_fixture.h"

namespace storage_test {
namespace {

// Drives the form that creates a learner's lesson file, with the keys queued before each call, and
// checks the screens, the stored header and the state left in the session. There are three ways
// out. Y with an accepted group size writes the file and keeps lessonFileName. Another answer
// writes nothing and empties the name, but leaves quitRequested false. An asterisk or Escape also
// empties the name and sets quitRequested.
class CreateLessonFileTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // Forty words at the default of 20 per lesson make the two new-word lessons the first test
    // expects.
    WriteWordFile(40);
  }
  // Answer, then the group size typed over the shown one, then ENTER.
  void Answer(std::string_view answer, std::string_view groupSize) {
    // Both fields come filled in, so each is emptied before typing. Without that, "1" typed over
    // the shown "20" would read as 10.
    console.keys.push_back(kCtrlEnd);
    console.Type(answer);
    console.keys.push_back(kTab);
    console.keys.push_back(kCtrlEnd);
    console.Type(groupSize);
    console.keys.push_back(kEnter);
  }
  std::string signInMessage;  // what the next sign-in form would show
};

TEST_F(CreateLessonFileTest, ScreenAsksAndDefaultsBuildGroupsOfTwenty) {
  // Switched on beforehand, so that the check for false further down proves the form turned it
  // off.
  session.screen.accentKeysOn = true;
  console.keys.push_back(kEnter);
  app::CreateLessonFile(session, signInMessage);
  const platform::VideoMemory& shown = console.shownAtRead.at(0);
  EXPECT_EQ(RowOf(shown, 1), Padded(std::string(31, ' ') + "BUILD INDIVIDUAL LESSON FILE"));
  std::string question = Padded("Lesson data for abc does not exist.  Create it? (Y/N):");
  // Index 59 is column 60, the place whose colour and cursor are checked below.
  question[59] = 'Y';
  EXPECT_EQ(RowOf(shown, 3), question);
  EXPECT_EQ(RowOf(shown, 5), Padded("Enter average number of New Words per lesson (maximum of 250): 20"));
  EXPECT_EQ(RowOf(shown, 10), Padded(""));
  EXPECT_EQ(RowOf(shown, 15), Padded("TABs, ARROWs to move; \"*\" to cancel; hit ENTER when done."));
  EXPECT_EQ(shown.at(1, 32).attr, 0x02);
  EXPECT_EQ(shown.at(3, 60).attr, 0x20);
  EXPECT_EQ(shown.at(5, 64).attr, 0x20);
  EXPECT_EQ(shown.cursorRow, 3);
  EXPECT_EQ(shown.cursorCol, 60) << "the cursor starts on the answer";
  EXPECT_FALSE(session.screen.accentKeysOn);

  EXPECT_EQ(session.lessonFileName, "abcl.kv3");
  EXPECT_FALSE(session.quitRequested);
  const storage::LessonFileHeader h = StoredHeader("abcl.kv3");
  EXPECT_EQ(h.NewWordsPerLesson, 20);
  EXPECT_EQ(h.NewWordLessons, 2);
}

TEST_F(CreateLessonFileTest, AcceptedGroupSizes) {
  // The 0 is no group size: it marks the row that tests a small "y" with the default of 20.
  const std::pair<std::string_view, int> cases[] = {{"250", 250}, {"1", 1}, {" 7", 7}, {"y", 0}};
  for (const auto& [typed, groupSize] : cases) {
    // The file of the previous case is removed, so the header read below can only come from this
    // call.
    std::filesystem::remove("abcl.kv3");
    if (typed == "y") {
      Answer("y", "20");  // the answer is taken in capitals
    } else {
      Answer("Y", typed);
    }
    app::CreateLessonFile(session, signInMessage);
    EXPECT_TRUE(console.keys.empty()) << typed;
    EXPECT_EQ(StoredHeader("abcl.kv3").NewWordsPerLesson, groupSize == 0 ? 20 : groupSize) << typed;
  }
}

TEST_F(CreateLessonFileTest, RefusedGroupSizesShowTheirMessageThenCancel) {
  // Text that is no whole number, blank or broken by a space, shares its message with values above
  // 250. 0 and -5 do read as numbers and get the other message.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"251", "Enter numeric value less than 250 for number New Words"},
      {"999", "Enter numeric value less than 250 for number New Words"},
      {"abc", "Enter numeric value less than 250 for number New Words"},
      {"", "Enter numeric value less than 250 for number New Words"},
      {"2 5", "Enter numeric value less than 250 for number New Words"},
      {"0", "Enter positive value less than 250 for number New Words"},
      {"-5", "Enter positive value less than 250 for number New Words"},
  };
  for (const auto& [typed, message] : cases) {
    console.shownAtRead.clear();
    // The cancel that ends each pass empties the name and sets the flag, so both are put back
    // before the next one.
    session.lessonFileName = "abcl.kv3";
    session.quitRequested = false;
    Answer("Y", typed);
    // The refused ENTER brings the form back, and the asterisk is the last key read, so the last
    // recorded screen is the one with the message.
    console.Type("*");
    app::CreateLessonFile(session, signInMessage);
    const platform::VideoMemory& redrawn = console.shownAtRead.back();
    EXPECT_EQ(RowOf(redrawn, 10), Padded(message)) << typed;
    EXPECT_EQ(RowOf(redrawn, 5).substr(63, 3), Padded(typed).substr(0, 3)) << "the typed value stays";
    EXPECT_TRUE(session.quitRequested) << typed;
    EXPECT_EQ(session.lessonFileName, "");
    EXPECT_FALSE(Exists("abcl.kv3"));
  }
}

TEST_F(CreateLessonFileTest, CorrectedGroupSizeIsBuilt) {
  Answer("Y", "251");
  // One TAB is enough because the redrawn form starts on the answer again, where the Y still
  // stands.
  console.keys.push_back(kTab);
  console.keys.push_back(kCtrlEnd);
  console.Type("25");
  console.keys.push_back(kEnter);
  app::CreateLessonFile(session, signInMessage);
  EXPECT_EQ(StoredHeader("abcl.kv3").NewWordsPerLesson, 25);
  EXPECT_EQ(session.lessonFileName, "abcl.kv3");
}

TEST_F(CreateLessonFileTest, AnyOtherAnswerBuildsNothingAndReturnsToSignIn) {
  for (std::string_view answer : {"N", "n", "X", ""}) {
    session.lessonFileName = "abcl.kv3";
    // With Y this size would be refused with a message, so an empty key queue afterwards shows
    // that the answer is judged first.
    Answer(answer, "abc");  // the group size is not looked at
    app::CreateLessonFile(session, signInMessage);
    EXPECT_TRUE(console.keys.empty()) << "no message, no second screen: " << answer;
    EXPECT_EQ(session.lessonFileName, "") << answer;
    EXPECT_FALSE(session.quitRequested);
    EXPECT_FALSE(Exists("abcl.kv3"));
  }
}

TEST_F(CreateLessonFileTest, EscapeCancelsLikeTheAsterisk) {
  // No ENTER follows: Escape acts at once, even though the untouched form still offers Y.
  console.keys.push_back({0x1B, 0});
  app::CreateLessonFile(session, signInMessage);
  EXPECT_TRUE(session.quitRequested);
  EXPECT_EQ(session.lessonFileName, "");
  EXPECT_FALSE(Exists("abcl.kv3"));
}

}  // namespace
}  // namespace storage_test
