// The word display screens on the in-memory console, with the words held in memory.
#include "browse/display_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "screen/text.h"
#include "storage/lesson_file.h"
#include "tests/support/screen_console.h"

namespace {

using platform::KeyPair;

constexpr KeyPair kPgDn{0, 0x51};
constexpr KeyPair kPgUp{0, 0x49};
constexpr KeyPair kCtrlPgUp{0, 0x84};
constexpr KeyPair kCtrlPgDn{0, 0x76};
constexpr KeyPair kEnter{0x0D, 0};
constexpr KeyPair kEsc{0x1B, 0};
constexpr KeyPair kStar{'*', 0};
constexpr KeyPair kPound{'#', 0};
constexpr KeyPair kTab{0x09, 0};
constexpr KeyPair kCtrlEnd{0, 0x75};
constexpr KeyPair kAltQ{0, 0x10};

constexpr screen::ColorScheme kColors{0x07, 0x0F, 0x70};

struct Call {
  int16_t batchNumber = 1;
  int16_t batchCount = 1;
  int16_t batchWords = 0;
  int16_t batchSize = 4;
  int16_t wordsPerScreen = 1;
  std::string ordering = "P";
  std::string mode{};
  int16_t startScreen = 1;
  std::string title = "DISPLAY ALL WORDS";
  int16_t totalWords = 0;
};

// True when DisplayWords returned; false when it was left waiting for a key.
bool Show(Call& c) {
  try {
    browse::DisplayWords(c.batchNumber, c.batchCount, c.batchWords, c.batchSize, c.wordsPerScreen, c.ordering,
                         c.mode, c.startScreen, c.title, c.totalWords);
    return true;
  } catch (const platform::KeysExhausted&) {
    return false;
  }
}

std::string Text(int row, int col, int width) { return screen::TrimTrailing(platform::RowText(row, col, width)); }
std::string Counter() { return Text(1, 60, 20); }
std::string Message() { return Text(22, 3, 40); }
// The foreign word shown in word slot j (rows 2, 7, 12, 17).
std::string ForeignInSlot(int j) { return Text(5 * (j - 1) + 2, 10, 9); }

class DisplayWordsTest : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen::currentColors = kColors;
    storage::lessonHeader.LanguageName = "Ostrel";
  }
  void TearDown() override {
    storage::lessonWords.clear();
    ScreenTest::TearDown();
  }

  // Words 1..n in the New Word pile: foreign word "fw<i>", English "en<i>" and so on.
  static void HoldWords(int n) {
    storage::lessonWords.assign(static_cast<size_t>(n), storage::LessonWord{});
    for (int i = 1; i <= n; ++i) {
      storage::LessonWord& w = storage::lessonWords[static_cast<size_t>(i - 1)];
      const std::string k = std::to_string(i);
      w.word = {"fw" + k, "noun", "en" + k, "cl" + k, "first line " + k, "second line " + k, "t" + k.substr(0, 1)};
      w.entry.Pile = 13;
      w.entry.WordNumber = static_cast<int16_t>(i);
    }
  }

  void Press(std::initializer_list<KeyPair> keys) {
    for (KeyPair k : keys) console.keys.push_back(k);
  }
};

TEST_F(DisplayWordsTest, FourWordScreenOfThreeWordsShowsThreeBlocksAndAnEmptyFourth) {
  HoldWords(3);
  Call call{.batchWords = 3, .wordsPerScreen = 4, .title = "DISPLAY ALL WORDS (3)", .totalWords = 3};
  EXPECT_FALSE(Show(call));

  EXPECT_EQ(Text(1, 11, 45), "DISPLAY ALL WORDS (3)");
  EXPECT_EQ(Counter(), "Screen 1 of 1");
  for (int j = 1; j <= 3; ++j) {
    SCOPED_TRACE(j);
    const int r = 5 * (j - 1) + 2;
    const std::string k = std::to_string(j);
    EXPECT_EQ(Text(r, 1, 9), "OSTREL:");
    EXPECT_EQ(ForeignInSlot(j), "fw" + k);
    EXPECT_EQ(platform::AttrAt(r, 10), kColors.emphasized);
    EXPECT_EQ(Text(r, 36, 17), "SELMA'O: noun");
    EXPECT_EQ(Text(r, 59, 20), "NEW WORD");
    EXPECT_EQ(Text(r + 1, 1, 80), "ENGLISH: en" + k + std::string(23, ' ') + "CLUE: cl" + k +
                                      std::string(30, ' ') + "t" + k);
    EXPECT_EQ(platform::AttrAt(r + 1, 10), kColors.emphasized);
    EXPECT_EQ(platform::AttrAt(r + 1, 42), kColors.normal);
    EXPECT_EQ(Text(r + 2, 1, 80), std::string(15, ' ') + "DEFINITION: first line " + k);
    EXPECT_EQ(Text(r + 3, 1, 80), std::string(15, ' ') + "second line " + k);
  }
  for (int r = 17; r <= 21; ++r) EXPECT_EQ(Text(r, 1, 80), "") << "row " << r;
  EXPECT_EQ(Text(23, 1, 80), "  Scroll with PGUP, PGDN, CTRL-PGUP (top), CTRL-PGDN (bottom); * to end review.");
  EXPECT_EQ(Text(24, 1, 80), "  (\"#\" toggles 1-word/4-word display)");
  EXPECT_EQ(screen::sharedForm.itemCount, 54);
  EXPECT_TRUE(screen::accentKeysOn);

  // PGDN in the last batch: the message, with the words still shown under it.
  Press({kPgDn});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Message(), "No more words");
  EXPECT_EQ(platform::AttrAt(22, 3), kColors.emphasized);
  EXPECT_EQ(ForeignInSlot(3), "fw3");
}

TEST_F(DisplayWordsTest, StatusTextNamesThePileOrTheErrorPileOrSkipped) {
  HoldWords(4);
  storage::lessonWords[0].entry.Pile = 3;
  storage::lessonWords[1].entry.Pile = 14;
  storage::lessonWords[2].entry.SetAside = 1;
  storage::lessonWords[3].entry.Pile = 0;  // damaged entry: no name, no crash
  Call call{.batchWords = 4, .wordsPerScreen = 4, .totalWords = 4};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(2, 59, 20), "RECALLED 1X");
  EXPECT_EQ(Text(7, 59, 20), "NEW WORD ERRORS");
  EXPECT_EQ(Text(12, 59, 20), "(skipped)");
  EXPECT_EQ(Text(17, 59, 20), "");
}

TEST_F(DisplayWordsTest, LabelsTakeTheHeaderNameForWordsAndTheBuiltInNameForGoTo) {
  HoldWords(1);
  storage::lessonHeader.LanguageName = "ostrelianish";
  Call call{.batchWords = 1, .ordering = "O", .totalWords = 1};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(2, 1, 9), "OSTRELI:");
  EXPECT_EQ(Text(21, 1, 19), "Go to Ostrel word:");
  EXPECT_EQ(platform::AttrAt(21, 20), kColors.entry);
  EXPECT_EQ(platform::AttrAt(21, 39), kColors.entry);
  EXPECT_EQ(platform::CursorRow(), 21);
  EXPECT_EQ(platform::CursorCol(), 20);

  // The English label is one longer than its width and is drawn whole.
  call.ordering = "E";
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(21, 1, 19), "Go to English word:");
  EXPECT_EQ(platform::AttrAt(21, 19), kColors.normal);
  EXPECT_EQ(platform::AttrAt(21, 20), kColors.entry);
}

struct PagingCase {
  const char* name;
  int16_t batchNumber, batchCount, batchWords, wordsPerScreen, startScreen;
  KeyPair key;
  const char* returned;  // the result handed to the caller, or nullptr when the screen stays
  const char* message;
  const char* counter;   // after the key, when the screen stays
};

TEST_F(DisplayWordsTest, PagingAtTheEdgesOfABatch) {
  // Batches of 4; the last batch holds batchWords.
  const PagingCase cases[] = {
      {"pgdn within the batch", 1, 2, 4, 1, 1, kPgDn, nullptr, "", "Screen 2 of 8"},
      {"pgdn on the last word of a batch that is not the last", 1, 2, 4, 1, 4, kPgDn, "pgdn", "", ""},
      {"pgdn on the last screen of the last batch", 2, 2, 3, 1, 3, kPgDn, nullptr, "No more words",
       "Screen 7 of 7"},
      {"pgup within the batch", 2, 2, 3, 1, 3, kPgUp, nullptr, "", "Screen 6 of 7"},
      {"pgup on the first screen of batch 2", 2, 2, 3, 1, 1, kPgUp, "pgup", "", ""},
      {"pgup on the first screen of batch 1", 1, 2, 4, 4, 1, kPgUp, nullptr, "No previous words",
       "Screen 1 of 2"},
      {"ctrl-pgup in batch 1", 1, 2, 4, 1, 3, kCtrlPgUp, nullptr, "", "Screen 1 of 8"},
      {"ctrl-pgup in batch 2", 2, 3, 4, 1, 3, kCtrlPgUp, "top", "", ""},
      {"ctrl-pgdn in the last batch", 2, 2, 3, 1, 1, kCtrlPgDn, nullptr, "", "Screen 7 of 7"},
      {"ctrl-pgdn in batch 1 of 2", 1, 2, 4, 1, 1, kCtrlPgDn, "bottom", "", ""},
      {"no words at all", 1, 0, 0, 4, 1, kPgDn, nullptr, "No words to display", "Screen 1 of 1"},
      {"no words at all, enter", 1, 0, 0, 1, 1, kEnter, nullptr, "No words to display", "Screen 1 of 0"},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    HoldWords(c.batchWords);
    Call call{.batchNumber = c.batchNumber,
              .batchCount = c.batchCount,
              .batchWords = c.batchWords,
              .wordsPerScreen = c.wordsPerScreen,
              .startScreen = c.startScreen,
              .totalWords = static_cast<int16_t>(c.batchCount == 0 ? 0 : 4 * (c.batchCount - 1) + c.batchWords)};
    Press({c.key});
    const bool returned = Show(call);
    EXPECT_EQ(returned, c.returned != nullptr);
    if (returned) {
      EXPECT_EQ(screen::sharedForm.resultKey, c.returned);
    } else {
      EXPECT_EQ(Message(), c.message);
      EXPECT_EQ(Counter(), c.counter);
    }
  }
}

TEST_F(DisplayWordsTest, StartingScreenFollowsTheResultKeyStandingAtTheCall) {
  HoldWords(4);
  const struct {
    const char* incoming;
    const char* counter;
  } cases[] = {
      {"pgup", "Screen 8 of 12"}, {"bottom", "Screen 8 of 12"}, {"pgdn", "Screen 6 of 12"},
      {"top", "Screen 6 of 12"},  {"", "Screen 6 of 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.incoming);
    screen::sharedForm.resultKey = c.incoming;
    Call call{.batchNumber = 2, .batchCount = 3, .batchWords = 4, .startScreen = 2, .totalWords = 12};
    EXPECT_FALSE(Show(call));
    EXPECT_EQ(Counter(), c.counter);
  }
}

TEST_F(DisplayWordsTest, CallerPagesAcrossBatchesWithTheReturnedKey) {
  // Batch 2 of 2, first screen: PGUP hands back "pgup" ...
  HoldWords(3);
  Call second{.batchNumber = 2, .batchCount = 2, .batchWords = 3, .totalWords = 7};
  Press({kPgUp});
  ASSERT_TRUE(Show(second));
  ASSERT_EQ(screen::sharedForm.resultKey, "pgup");

  // ... and the call for batch 1 made with it starts on batch 1's last word.
  HoldWords(4);
  Call first{.batchNumber = 1, .batchCount = 2, .batchWords = 4, .totalWords = 7};
  Press({kPgDn});
  ASSERT_TRUE(Show(first));
  EXPECT_EQ(ForeignInSlot(1), "fw4");
  ASSERT_EQ(screen::sharedForm.resultKey, "pgdn");

  // After "pgdn" the next batch starts at its start screen.
  HoldWords(3);
  EXPECT_FALSE(Show(second));
  EXPECT_EQ(Counter(), "Screen 5 of 7");
  EXPECT_EQ(ForeignInSlot(1), "fw1");
}

TEST_F(DisplayWordsTest, PoundTogglesAroundTheFirstWordOfTheScreen) {
  HoldWords(6);
  // Screen 3 one to a screen (word 3) becomes four-word screen 1 (words 1 to 4) ...
  Call call{.batchWords = 6, .batchSize = 250, .startScreen = 3, .totalWords = 6};
  Press({kPound});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(call.wordsPerScreen, 4);
  EXPECT_EQ(Counter(), "Screen 1 of 2");
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(ForeignInSlot(j), "fw" + std::to_string(j));

  // ... and back, one to a screen on word 1, the first word of that screen.
  call.wordsPerScreen = 1;
  Press({kPound, kPound});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(call.wordsPerScreen, 1);
  EXPECT_EQ(Counter(), "Screen 1 of 6");
  EXPECT_EQ(ForeignInSlot(1), "fw1");

  // Word 6 lies on four-word screen 2, whose first word is 5.
  call.startScreen = 6;
  Press({kPound});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Counter(), "Screen 2 of 2");
  EXPECT_EQ(ForeignInSlot(1), "fw5");
  EXPECT_EQ(ForeignInSlot(2), "fw6");
  EXPECT_EQ(Text(12, 1, 80), "");
  call.wordsPerScreen = 1;
  Press({kPound, kPound, kStar});
  ASSERT_TRUE(Show(call));
  EXPECT_EQ(Counter(), "Screen 5 of 6");
  EXPECT_EQ(ForeignInSlot(1), "fw5");
  EXPECT_EQ(call.wordsPerScreen, 1);
}

TEST_F(DisplayWordsTest, PoundRebuildsTheFormAndDropsTheGoToText) {
  HoldWords(6);
  Call call{.batchWords = 6, .ordering = "E", .totalWords = 6};
  console.Type("abc");
  Press({kPound});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(screen::sharedForm.items[8].text, "");
  EXPECT_EQ(Text(21, 20, 20), "");
  EXPECT_EQ(screen::sharedForm.itemCount, 54);
}

TEST_F(DisplayWordsTest, ReviewOfNewWordsNeverReturnsForPaging) {
  HoldWords(2);
  Call review{.batchWords = 2, .batchSize = 250, .title = "                 REVIEW", .totalWords = 2};
  Press({kPgUp});
  EXPECT_FALSE(Show(review));
  EXPECT_EQ(Message(), "No previous words");

  Press({kPgUp, kPgDn, kPgDn});
  EXPECT_FALSE(Show(review));
  EXPECT_EQ(Message(), "No more words");
  EXPECT_EQ(Counter(), "Screen 2 of 2");

  Press({kPgUp, kCtrlPgUp, kCtrlPgDn, kPgDn, kEnter, kEsc});
  ASSERT_TRUE(Show(review));
  EXPECT_EQ(screen::sharedForm.resultKey, "aster");
  EXPECT_TRUE(console.keys.empty());
}

TEST_F(DisplayWordsTest, EnterIsAGoToRequestOnlyWithTextInAnIndexOrder) {
  HoldWords(2);
  const struct {
    const char* ordering;
    const char* mode;
    const char* typed;
    bool returns;
  } cases[] = {
      {"P", "", "", false},     {"P", "", "abc", false},     {"E", "", "", false},  {"E", "", "   ", false},
      {"E", "", "abc", true},   {"O", "lookup", " x ", true}, {"P", "edit", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ordering) + "/" + c.mode + "/[" + c.typed + "]");
    Call call{.batchWords = 2, .ordering = c.ordering, .mode = c.mode, .totalWords = 2};
    console.Type(c.typed);
    Press({kEnter});
    EXPECT_EQ(Show(call), c.returns);
    if (c.returns) {
      EXPECT_EQ(screen::sharedForm.resultKey, "");
      EXPECT_EQ(screen::sharedForm.items[8].text, c.typed);
    } else {
      EXPECT_EQ(Message(), "Invalid key pressed.");
    }
  }
}

TEST_F(DisplayWordsTest, MessageIsShownForOneDrawingOnly) {
  HoldWords(2);
  Call call{.batchWords = 2, .ordering = "E", .totalWords = 2};
  Press({kEnter});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Message(), "Invalid key pressed.");
  EXPECT_EQ(platform::AttrAt(22, 3), kColors.emphasized);

  Press({kEnter, kPgDn});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(platform::AttrAt(22, 3), kColors.normal);
  EXPECT_EQ(ForeignInSlot(1), "fw2");
}

TEST_F(DisplayWordsTest, EditVariantOpensEnglishAndClueAndTakesPoundAsACharacter) {
  HoldWords(1);
  Call edit{.batchCount = 5, .batchWords = 1, .batchSize = 1, .ordering = "E", .mode = "edit",
            .title = "EDIT ALL WORDS (5)", .totalWords = 5};
  Press({kPound, kAltQ});
  EXPECT_FALSE(Show(edit));  // ALT-Q did not end the program
  EXPECT_EQ(Text(24, 1, 80), "  ENTER to accept word changes)");
  EXPECT_EQ(Text(21, 20, 20), "#");
  EXPECT_EQ(Counter(), "Screen 1 of 5");
  EXPECT_TRUE(screen::sharedForm.items[16].isEntry);
  EXPECT_TRUE(screen::sharedForm.items[18].isEntry);
  EXPECT_EQ(platform::AttrAt(3, 10), kColors.entry);
  EXPECT_EQ(platform::AttrAt(3, 42), kColors.entry);
  const std::vector<std::string> ownKeys(screen::sharedForm.keySet.begin() + 1, screen::sharedForm.keySet.begin() + 7);
  EXPECT_EQ(ownKeys, (std::vector<std::string>{"pgdn", "pgup", "aster", "top", "bottom", "no-exit"}));

  // The typed English stays in item 16 for the caller; the word itself is unchanged.
  Press({kTab, kCtrlEnd});
  console.Type("fresh");
  Press({kEnter});
  ASSERT_TRUE(Show(edit));
  EXPECT_EQ(screen::sharedForm.resultKey, "");
  EXPECT_EQ(screen::sharedForm.items[16].text, "fresh");
  EXPECT_EQ(storage::lessonWords[0].word.English, "en1");
}

TEST_F(DisplayWordsTest, PlainDisplayKeySetEndsWithPoundAndOffersQuickQuit) {
  HoldWords(1);
  Call call{.batchWords = 1, .totalWords = 1};
  EXPECT_FALSE(Show(call));
  const std::vector<std::string> ownKeys(screen::sharedForm.keySet.begin() + 1, screen::sharedForm.keySet.begin() + 7);
  EXPECT_EQ(ownKeys, (std::vector<std::string>{"pgdn", "pgup", "aster", "top", "bottom", "pound"}));
  Press({kAltQ});
  EXPECT_THROW(Show(call), platform::ProgramExit);
}

TEST_F(DisplayWordsTest, SmallBatchOutsideEditHasNoToggle) {
  HoldWords(3);
  Call call{.batchWords = 3, .batchSize = 3, .totalWords = 3};
  Press({kPound});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(24, 1, 80), "");
  EXPECT_EQ(Counter(), "Screen 1 of 3");
  EXPECT_EQ(console.bells, 1);  // "#" typed into the width-0 field
}

TEST_F(DisplayWordsTest, ReviewOf250WordsNumbersItsScreens) {
  HoldWords(250);
  const struct {
    int16_t perScreen;
    const char* last;
    int wordsOnLast;
  } cases[] = {{1, "Screen 250 of 250", 1}, {4, "Screen 63 of 63", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perScreen);
    screen::sharedForm.resultKey.clear();  // as the review does before its call
    Call review{.batchWords = 250, .batchSize = 250, .wordsPerScreen = c.perScreen, .totalWords = 250};
    EXPECT_FALSE(Show(review));
    EXPECT_EQ(Counter(), c.perScreen == 1 ? "Screen 1 of 250" : "Screen 1 of 63");
    Press({kCtrlPgDn});
    EXPECT_FALSE(Show(review));
    EXPECT_EQ(Counter(), c.last);
    EXPECT_EQ(ForeignInSlot(1), c.perScreen == 1 ? "fw250" : "fw249");
    EXPECT_EQ(ForeignInSlot(c.wordsOnLast), "fw250");
  }
}

TEST_F(DisplayWordsTest, ScreenNumbersRunOnAcrossBatches) {
  // Batches of 4 shown one or four to a screen, and a review batch of 250 four to a screen.
  const struct {
    int16_t batchNumber, batchSize, perScreen, totalWords, startScreen;
    const char* counter;
  } cases[] = {
      {2, 4, 1, 9, 1, "Screen 5 of 9"},
      {3, 4, 4, 9, 1, "Screen 3 of 3"},
      {2, 250, 4, 400, 1, "Screen 63 of 100"},  // 250 / 4 truncated to 62
      {1, 4, 4, 0, 1, "Screen 1 of 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    HoldWords(1);
    Call call{.batchNumber = c.batchNumber, .batchCount = 100, .batchWords = 1, .batchSize = c.batchSize,
              .wordsPerScreen = c.perScreen, .startScreen = c.startScreen, .totalWords = c.totalWords};
    EXPECT_FALSE(Show(call));
    EXPECT_EQ(Counter(), c.counter);
  }
}

TEST_F(DisplayWordsTest, CallerCountingMoreWordsThanItHoldsShowsEmptySlots) {
  HoldWords(2);
  Call call{.batchWords = 4, .wordsPerScreen = 4, .totalWords = 4};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(ForeignInSlot(2), "fw2");
  EXPECT_EQ(Text(12, 1, 80), "");
  EXPECT_EQ(Text(17, 1, 80), "");
}

}  // namespace
