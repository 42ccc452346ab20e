// SPDX-License-Identifier: GPL-3.0-or-later
// The word display screens on the in-memory console, with the words held in memory.
#include "browse/display_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "browse/word_screen.h"
#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "platform/text/text.h"
#include "screen/colors.h"
#include "screen/form.h"
#include "session/session.h"
#include "tests/support/screen_console.h"

namespace {

using browse::ListMode;
using browse::ListOrder;
using platform::KeyPair;
using screen::KeyWord;

// Short names for the platform's key constants, so the key lists in the tests stay readable. The
// two plain characters below are built by hand as a character with a zero second part.
constexpr KeyPair kPgDn = platform::keys::kPageDown;
constexpr KeyPair kPgUp = platform::keys::kPageUp;
constexpr KeyPair kCtrlPgUp = platform::keys::kCtrlPageUp;
constexpr KeyPair kCtrlPgDn = platform::keys::kCtrlPageDown;
constexpr KeyPair kEnter = platform::keys::kEnter;
constexpr KeyPair kEsc = platform::keys::kEscape;
constexpr KeyPair kStar{'*', 0};
constexpr KeyPair kPound{'#', 0};
constexpr KeyPair kTab = platform::keys::kTab;
constexpr KeyPair kCtrlEnd = platform::keys::kCtrlEnd;
constexpr KeyPair kAltQ = platform::keys::kAltQ;

// Three different attributes, so an AttrAt check can tell normal text, emphasized text and entry
// fields apart by their color alone.
constexpr screen::ColorScheme kColors{0x07, 0x0F, 0x70};

// The arguments of one DisplayWords call, which Pager turns into a WordPager. The defaults give
// one batch, shown one word to a screen, in preset order. The tests name only the members they
// change, and C++ wants such initializers in declaration order, so moving a member here breaks the
// calls that name it. batchWords and totalWords are set separately and are not derived from the
// words held.
struct Call {
  int16_t batchNumber = 1;
  int16_t batchCount = 1;
  int16_t batchWords = 0;
  // Screen numbers of later batches are counted from this size and not from the words held: in
  // batch 2, screen 1 is number 4 + 1 = 5 when one word is shown at a time.
  int16_t batchSize = 4;
  int16_t wordsPerScreen = 1;
  ListOrder ordering = ListOrder::Preset;
  ListMode mode = ListMode::Display;
  int16_t startScreen = 1;
  std::string title = "DISPLAY ALL WORDS";
  int16_t totalWords = 0;
  KeyWord arrivedWith = KeyWord::None;
};

// Reads what is on the screen now, so it also works after DisplayWords has returned or was left
// waiting. Only trailing blanks are cut; leading ones stay, and expected strings must spell them
// out.
std::string Text(int row, int col, int width) { return platform::TrimTrailing(platform::RowText(row, col, width)); }
std::string Counter() { return Text(1, 60, 20); }
std::string Message() { return Text(22, 3, 40); }
// The foreign word shown in word slot j (rows 2, 7, 12, 17).
std::string ForeignInSlot(int j) { return Text(5 * (j - 1) + 2, 10, 9); }
// The first six words of the screen's key set: the display's own keys.
std::vector<KeyWord> OwnKeys(const screen::ScreenForm& form) {
  // The copy needs a key set of at least six words. What follows them is left out, so the tests
  // compare just the display's own part.
  return std::vector<KeyWord>(form.keySet.words.begin(), form.keySet.words.begin() + 6);
}

// Runs DisplayWords against the test console. A test fills `words` with HoldWords, queues keys
// with Press or console.Type, calls Show, and then reads the screen or pagerResult. Show begins a
// new DisplayWords call each time, so paging done in one call does not carry over to the next,
// while `words` and `session` do.
class DisplayWordsTest : public screen_test::ScreenTest {
 protected:
  // Besides running before each test, this is called by hand in the paging test to give its cases
  // a new session. The base class goes first, since the session and result set here belong to this
  // class alone.
  void SetUp() override {
    ScreenTest::SetUp();
    session = session::Session{};
    session.screen.colors = kColors;
    // This name feeds the label before the foreign word. The go-to label takes
    // session.languageName instead, which keeps its default here.
    session.header.LanguageName = "Ostrel";
    pagerResult.reset();
  }

  // The pager of the call over the words held.
  browse::WordPager Pager(const Call& c) const {
    return {.words = words,
            .batchNumber = c.batchNumber,
            .batchCount = c.batchCount,
            .batchWords = c.batchWords,
            .batchSize = c.batchSize,
            .wordsPerScreen = c.wordsPerScreen,
            .ordering = c.ordering,
            .mode = c.mode,
            .startScreen = c.startScreen,
            .title = c.title,
            .totalWords = c.totalWords,
            .arrivedWith = c.arrivedWith};
  }
  // The form the call's screens are laid out on.
  screen::ScreenForm Layout(const Call& c) const { return browse::LayoutWordScreen(Pager(c), "Ostrel", kColors); }

  // True when DisplayWords returned (its result then in pagerResult); false when it
  // was left waiting for a key.
  bool Show(const Call& c) {
    // Cleared first, so a call left waiting cannot leave the result of an earlier call behind to
    // be taken for its own.
    pagerResult.reset();
    try {
      // DisplayWords runs until a key ends it or the queued keys run out. In the second case
      // KeysExhausted unwinds the call and the screen stays as last drawn, which is what the tests
      // then inspect. Other exceptions pass through; the ALT-Q test depends on that to see
      // ProgramExit.
      pagerResult = browse::DisplayWords(session, Pager(c));
      return true;
    } catch (const platform::KeysExhausted&) {
      return false;
    }
  }

  // Words 1..n in the New Word pile: foreign word "fw<i>", English "en<i>" and so on.
  void HoldWords(int n) {
    // The assign replaces the whole batch with fresh entries, so a pile or set-aside mark changed
    // by a test does not survive the next HoldWords.
    words.assign(static_cast<size_t>(n), storage::LessonWord{});
    for (int i = 1; i <= n; ++i) {
      storage::LessonWord& w = words[static_cast<size_t>(i - 1)];
      const std::string k = std::to_string(i);
      // The numbers make the fields of different words distinct. The last field takes only the
      // first digit, so it stays two characters long: word 250 gets "en250" but "t2".
      w.word = {"fw" + k, "noun", "en" + k, "cl" + k, "first line " + k, "second line " + k, "t" + k.substr(0, 1)};
      // Pile 13 is the one the screen names "NEW WORD".
      w.entry.Pile = 13;
      w.entry.WordNumber = static_cast<int16_t>(i);
    }
  }

  void Press(std::initializer_list<KeyPair> keys) {
    // Keys are added at the end and read in order. A test that mixes this with console.Type must
    // therefore make its calls in the order the keys are to arrive.
    for (KeyPair k : keys) console.keys.push_back(k);
  }

  session::Session session;
  std::vector<storage::LessonWord> words;  // the batch in memory
  std::optional<browse::PagerResult> pagerResult;  // what the last DisplayWords returned
};

TEST_F(DisplayWordsTest, FourWordScreenOfThreeWordsShowsThreeBlocksAndAnEmptyFourth) {
  HoldWords(3);
  Call call{.batchWords = 3, .wordsPerScreen = 4, .title = "DISPLAY ALL WORDS (3)", .totalWords = 3};
  // No key is queued, so false here means that the screen was drawn and is waiting.
  EXPECT_FALSE(Show(call));

  EXPECT_EQ(Text(1, 11, 45), "DISPLAY ALL WORDS (3)");
  EXPECT_EQ(Counter(), "Screen 1 of 1");
  for (int j = 1; j <= 3; ++j) {
    SCOPED_TRACE(j);
    // A slot takes five rows beginning at 2, so slot 3 starts at 5 * 2 + 2 = 12.
    const int r = 5 * (j - 1) + 2;
    const std::string k = std::to_string(j);
    EXPECT_EQ(Text(r, 1, 9), "OSTREL:");
    EXPECT_EQ(ForeignInSlot(j), "fw" + k);
    EXPECT_EQ(platform::AttrAt(r, 10), kColors.emphasized);
    EXPECT_EQ(Text(r, 36, 17), "SELMA'O: noun");
    EXPECT_EQ(Text(r, 59, 20), "NEW WORD");
    // The blanks are counted for one-digit numbers. "ENGLISH: en1" fills columns 1 to 12, and 23
    // blanks bring "CLUE:" to column 36 and its text to 42, the column checked for color below.
    // After "cl1" ends at 44, 30 blanks bring "t1" to column 75.
    EXPECT_EQ(Text(r + 1, 1, 80), "ENGLISH: en" + k + std::string(23, ' ') + "CLUE: cl" + k +
                                      std::string(30, ' ') + "t" + k);
    EXPECT_EQ(platform::AttrAt(r + 1, 10), kColors.emphasized);
    EXPECT_EQ(platform::AttrAt(r + 1, 42), kColors.normal);
    EXPECT_EQ(Text(r + 2, 1, 80), std::string(15, ' ') + "DEFINITION: first line " + k);
    EXPECT_EQ(Text(r + 3, 1, 80), std::string(15, ' ') + "second line " + k);
  }
  // Covers the empty fourth slot and also row 21, where the go-to line would stand: preset order
  // has none.
  for (int r = 17; r <= 21; ++r) EXPECT_EQ(Text(r, 1, 80), "") << "row " << r;
  EXPECT_EQ(Text(23, 1, 80), "  Scroll with PGUP, PGDN, CTRL-PGUP (top), CTRL-PGDN (bottom); * to end review.");
  EXPECT_EQ(Text(24, 1, 80), "  (\"#\" toggles 1-word/4-word display)");
  // Layout builds a separate form from the same arguments; the form DisplayWords used is not
  // within reach of the test.
  EXPECT_EQ(Layout(call).itemCount, 54);
  EXPECT_TRUE(session.screen.accentKeysOn);

  // PGDN in the last batch: the message, with the words still shown under it.
  Press({kPgDn});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Message(), "No more words");
  EXPECT_EQ(platform::AttrAt(22, 3), kColors.emphasized);
  EXPECT_EQ(ForeignInSlot(3), "fw3");
}

TEST_F(DisplayWordsTest, StatusTextNamesThePileOrTheErrorPileOrSkipped) {
  HoldWords(4);
  words[0].entry.Pile = 3;
  words[1].entry.Pile = 14;
  // This word is still in pile 13 from HoldWords, yet "(skipped)" is expected: the set-aside mark
  // wins over the pile name.
  words[2].entry.SetAside = 1;
  words[3].entry.Pile = 0;  // damaged entry: no name, no crash
  Call call{.batchWords = 4, .wordsPerScreen = 4, .totalWords = 4};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(2, 59, 20), "RECALLED 1X");
  EXPECT_EQ(Text(7, 59, 20), "NEW WORD ERRORS");
  EXPECT_EQ(Text(12, 59, 20), "(skipped)");
  EXPECT_EQ(Text(17, 59, 20), "");
}

TEST_F(DisplayWordsTest, LabelsTakeTheHeaderNameForWordsAndTheBuiltInNameForGoTo) {
  HoldWords(1);
  // Only the header name changes. It is shown in capitals and cut to seven letters, so "OSTRELI:"
  // ends in column 8, clear of the foreign word at column 10, while the go-to label keeps
  // "Ostrel".
  session.header.LanguageName = "ostrelianish";
  Call call{.batchWords = 1, .ordering = ListOrder::Foreign, .totalWords = 1};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(2, 1, 9), "OSTRELI:");
  EXPECT_EQ(Text(21, 1, 19), "Go to Ostrel word:");
  // "Go to Ostrel word:" is 18 long, which leaves column 19 as a gap. The field is checked at
  // columns 20 and 39, the ends of the twenty columns other tests read as go-to text.
  EXPECT_EQ(platform::AttrAt(21, 20), kColors.entry);
  EXPECT_EQ(platform::AttrAt(21, 39), kColors.entry);
  EXPECT_EQ(platform::CursorRow(), 21);
  EXPECT_EQ(platform::CursorCol(), 20);

  // The English label is one longer than its width and is drawn whole.
  call.ordering = ListOrder::English;
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Text(21, 1, 19), "Go to English word:");
  // "Go to English word:" is 19 long, so column 19 holds its colon and must keep the label's
  // color, with the field starting right after it.
  EXPECT_EQ(platform::AttrAt(21, 19), kColors.normal);
  EXPECT_EQ(platform::AttrAt(21, 20), kColors.entry);
}

// The go-to columns are made for a six-letter name; after a shorter one the field
// starts two columns after the label instead of over its end.
TEST_F(DisplayWordsTest, TheGoToFieldNeverCoversItsLabel) {
  struct Case {
    const char* name;
    ListOrder ordering;
    const char* label;
    int fieldColumn;
  };
  // With "Ostrel" and "Esperanto" both orders share the column two after the foreign label: 18 + 2
  // = 20 and 21 + 2 = 23. With "Latin" the foreign label gives 17 + 2 = 19, but the English label
  // itself reaches column 19, so its field moves to 19 + 2 = 21. "Ido" gives 15 + 2 = 17 and again
  // 21.
  const Case cases[] = {
      {"Ostrel", ListOrder::Foreign, "Go to Ostrel word:", 20},
      {"Ostrel", ListOrder::English, "Go to English word:", 20},
      {"Esperanto", ListOrder::Foreign, "Go to Esperanto word:", 23},
      {"Esperanto", ListOrder::English, "Go to English word:", 23},
      {"Latin", ListOrder::Foreign, "Go to Latin word:", 19},
      {"Latin", ListOrder::English, "Go to English word:", 21},
      {"Ido", ListOrder::Foreign, "Go to Ido word:", 17},
      {"Ido", ListOrder::English, "Go to English word:", 21},
  };
  HoldWords(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.label);
    // The go-to label and its field column follow this name, so the header name can stay as SetUp
    // left it.
    session.languageName = c.name;
    Call call{.batchWords = 1, .ordering = c.ordering, .totalWords = 1};
    EXPECT_FALSE(Show(call));
    const int labelLength = static_cast<int>(std::string_view(c.label).size());
    EXPECT_EQ(Text(21, 1, labelLength), c.label);
    EXPECT_EQ(platform::AttrAt(21, labelLength), kColors.normal);
    EXPECT_EQ(platform::AttrAt(21, c.fieldColumn), kColors.entry);
    // The cell before the field must be plain too. For "Ostrel" in English order it is the label's
    // last character; in the other cases it is a gap.
    EXPECT_EQ(platform::AttrAt(21, c.fieldColumn - 1), kColors.normal);
    EXPECT_EQ(platform::CursorCol(), c.fieldColumn);
  }
}

// One key pressed on one starting position. An empty `returned` means the screen must keep
// waiting, and only then are `message` and `counter` compared. The table fills the members by
// position, so their order matters.
struct PagingCase {
  const char* name;
  int16_t batchNumber, batchCount, batchWords, wordsPerScreen, startScreen;
  KeyPair key;
  std::optional<KeyWord> returned;  // the key word handed to the caller, or none when the screen stays
  const char* message;
  const char* counter;   // after the key, when the screen stays
};

// Paging inside a batch stays on the screen. Paging past its edge returns a key word when another
// batch lies that way, and shows a message when none does. The jumps work alike: CTRL-PGUP in
// batch 1 goes to screen 1, while in batch 2 it returns Top for the caller to load the first
// batch.
TEST_F(DisplayWordsTest, PagingAtTheEdgesOfABatch) {
  // Batches of 4; the last batch holds batchWords.
  const PagingCase cases[] = {
      {"pgdn within the batch", 1, 2, 4, 1, 1, kPgDn, std::nullopt, "", "Screen 2 of 8"},
      {"pgdn on the last word of a batch that is not the last", 1, 2, 4, 1, 4, kPgDn, KeyWord::PageDown, "", ""},
      {"pgdn on the last screen of the last batch", 2, 2, 3, 1, 3, kPgDn, std::nullopt, "No more words",
       "Screen 7 of 7"},
      {"pgup within the batch", 2, 2, 3, 1, 3, kPgUp, std::nullopt, "", "Screen 6 of 7"},
      {"pgup on the first screen of batch 2", 2, 2, 3, 1, 1, kPgUp, KeyWord::PageUp, "", ""},
      {"pgup on the first screen of batch 1", 1, 2, 4, 4, 1, kPgUp, std::nullopt, "No previous words",
       "Screen 1 of 2"},
      {"ctrl-pgup in batch 1", 1, 2, 4, 1, 3, kCtrlPgUp, std::nullopt, "", "Screen 1 of 8"},
      {"ctrl-pgup in batch 2", 2, 3, 4, 1, 3, kCtrlPgUp, KeyWord::Top, "", ""},
      {"ctrl-pgdn in the last batch", 2, 2, 3, 1, 1, kCtrlPgDn, std::nullopt, "", "Screen 7 of 7"},
      {"ctrl-pgdn in batch 1 of 2", 1, 2, 4, 1, 1, kCtrlPgDn, KeyWord::Bottom, "", ""},
      {"no words at all", 1, 0, 0, 4, 1, kPgDn, std::nullopt, "No words to display", "Screen 1 of 1"},
      {"no words at all, enter", 1, 0, 0, 1, 1, kEnter, std::nullopt, "No words to display", "Screen 1 of 0"},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    HoldWords(c.batchWords);
    // Two batches with 3 words in the last give 4 * 1 + 3 = 7 words. With no batches the same sum
    // would be 4 * -1 + 0 = -4, so that case is set to 0 directly.
    Call call{.batchNumber = c.batchNumber,
              .batchCount = c.batchCount,
              .batchWords = c.batchWords,
              .wordsPerScreen = c.wordsPerScreen,
              .startScreen = c.startScreen,
              .totalWords = static_cast<int16_t>(c.batchCount == 0 ? 0 : 4 * (c.batchCount - 1) + c.batchWords)};
    Press({c.key});
    const bool returned = Show(call);
    EXPECT_EQ(returned, c.returned.has_value());
    if (returned) {
      EXPECT_EQ(pagerResult->key, c.returned);
    } else {
      EXPECT_EQ(Message(), c.message);
      EXPECT_EQ(Counter(), c.counter);
    }
  }
}

// Batch 2 of 3 holds screens 5 to 8 of 12. PageUp and Bottom come from behind and start on its
// last screen, 4 + 4 = 8; the others use startScreen, 4 + 2 = 6.
TEST_F(DisplayWordsTest, StartingScreenFollowsTheKeyTheCallArrivesWith) {
  HoldWords(4);
  const struct {
    KeyWord incoming;
    const char* counter;
  } cases[] = {
      {KeyWord::PageUp, "Screen 8 of 12"}, {KeyWord::Bottom, "Screen 8 of 12"}, {KeyWord::PageDown, "Screen 6 of 12"},
      {KeyWord::Top, "Screen 6 of 12"},    {KeyWord::None, "Screen 6 of 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.incoming));
    Call call{.batchNumber = 2,
              .batchCount = 3,
              .batchWords = 4,
              .startScreen = 2,
              .totalWords = 12,
              .arrivedWith = c.incoming};
    EXPECT_FALSE(Show(call));
    EXPECT_EQ(Counter(), c.counter);
  }
}

// Plays the caller's part: it swaps the words held for those of the next batch and passes the
// returned key on as arrivedWith. HoldWords numbers from 1 again for each batch, so "fw1" on
// screen 5 of 7 is the first word of batch 2.
TEST_F(DisplayWordsTest, CallerPagesAcrossBatchesWithTheReturnedKey) {
  // Batch 2 of 2, first screen: PGUP hands back PageUp ...
  HoldWords(3);
  Call second{.batchNumber = 2, .batchCount = 2, .batchWords = 3, .totalWords = 7};
  Press({kPgUp});
  ASSERT_TRUE(Show(second));
  ASSERT_EQ(pagerResult->key, KeyWord::PageUp);

  // ... and the call for batch 1 made with it starts on batch 1's last word.
  HoldWords(4);
  Call first{.batchNumber = 1, .batchCount = 2, .batchWords = 4, .totalWords = 7, .arrivedWith = pagerResult->key};
  Press({kPgDn});
  ASSERT_TRUE(Show(first));
  EXPECT_EQ(ForeignInSlot(1), "fw4");
  ASSERT_EQ(pagerResult->key, KeyWord::PageDown);

  // After PageDown the next batch starts at its start screen.
  HoldWords(3);
  second.arrivedWith = pagerResult->key;
  EXPECT_FALSE(Show(second));
  EXPECT_EQ(Counter(), "Screen 5 of 7");
  EXPECT_EQ(ForeignInSlot(1), "fw1");
}

TEST_F(DisplayWordsTest, PoundTogglesAroundTheFirstWordOfTheScreen) {
  HoldWords(6);
  // Screen 3 one to a screen (word 3) becomes four-word screen 1 (words 1 to 4) ...
  // "#" leaves the screen waiting: only the "*" after it ends the call.
  Call call{.batchWords = 6, .batchSize = 250, .startScreen = 3, .totalWords = 6};
  Press({kPound, kStar});
  ASSERT_TRUE(Show(call));
  EXPECT_EQ(pagerResult->key, KeyWord::Aster);
  EXPECT_EQ(pagerResult->wordsPerScreen, 4);
  EXPECT_EQ(Counter(), "Screen 1 of 2");
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(ForeignInSlot(j), "fw" + std::to_string(j));

  // ... and back, one to a screen on word 1, the first word of that screen.
  Press({kPound, kPound, kStar});
  // The call itself is unchanged, so this run starts again at word 3. The first "#" moves to the
  // screen of words 1 to 4 and the second goes to word 1: the earlier place at word 3 is not
  // remembered.
  ASSERT_TRUE(Show(call));
  EXPECT_EQ(pagerResult->key, KeyWord::Aster);
  EXPECT_EQ(pagerResult->wordsPerScreen, 1);
  EXPECT_EQ(Counter(), "Screen 1 of 6");
  EXPECT_EQ(ForeignInSlot(1), "fw1");

  // Word 6 lies on four-word screen 2, whose first word is 5.
  call.startScreen = 6;
  // Word 6 is on four-word screen (6 - 1) / 4 + 1 = 2, which starts at 4 * 1 + 1 = 5. Slots 1 and
  // 2 hold words 5 and 6, and slot 3 at row 12 is blank.
  Press({kPound});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Counter(), "Screen 2 of 2");
  EXPECT_EQ(ForeignInSlot(1), "fw5");
  EXPECT_EQ(ForeignInSlot(2), "fw6");
  EXPECT_EQ(Text(12, 1, 80), "");
  Press({kPound, kPound, kStar});
  ASSERT_TRUE(Show(call));
  EXPECT_EQ(Counter(), "Screen 5 of 6");
  EXPECT_EQ(ForeignInSlot(1), "fw5");
  EXPECT_EQ(pagerResult->wordsPerScreen, 1);
}

TEST_F(DisplayWordsTest, PoundRebuildsTheFormAndDropsTheGoToText) {
  HoldWords(6);
  Call call{.batchWords = 6, .ordering = ListOrder::English, .totalWords = 6};
  // The letters must be queued before "#", so that there is text in the go-to field for the toggle
  // to drop.
  console.Type("abc");
  Press({kPound, kStar});  // "#" leaves the screen waiting for the "*"
  ASSERT_TRUE(Show(call));
  EXPECT_EQ(pagerResult->key, KeyWord::Aster);
  EXPECT_EQ(pagerResult->goToText, "");
  EXPECT_EQ(Text(21, 20, 20), "");
  // Taking over the returned mode makes Layout build the four-word form that was on the screen at
  // the end.
  call.wordsPerScreen = pagerResult->wordsPerScreen;
  EXPECT_EQ(Layout(call).itemCount, 54);
}

// The review is a single batch, so there is no neighbor to ask the caller for, and paging past
// either end can only give a message.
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

  // The first five keys move, give a message or are refused; ENTER is no request in preset order.
  // Only ESC ends the call, and it is reported as Aster. The empty queue afterwards shows that no
  // earlier key ended it.
  Press({kPgUp, kCtrlPgUp, kCtrlPgDn, kPgDn, kEnter, kEsc});
  ASSERT_TRUE(Show(review));
  EXPECT_EQ(pagerResult->key, KeyWord::Aster);
  EXPECT_TRUE(console.keys.empty());
}

// In an index order ENTER needs text that is not all blanks, and the text comes back untrimmed: "
// x " keeps its spaces. Edit mode is different: ENTER accepts the word there, so it returns in
// preset order with nothing typed.
TEST_F(DisplayWordsTest, EnterIsAGoToRequestOnlyWithTextInAnIndexOrder) {
  HoldWords(2);
  const ListOrder P = ListOrder::Preset, E = ListOrder::English, O = ListOrder::Foreign;
  const struct {
    ListOrder ordering;
    ListMode mode;
    const char* typed;
    bool returns;
  } cases[] = {
      {P, ListMode::Display, "", false},   {P, ListMode::Display, "abc", false},
      {E, ListMode::Display, "", false},   {E, ListMode::Display, "   ", false},
      {E, ListMode::Display, "abc", true}, {O, ListMode::Lookup, " x ", true},
      {P, ListMode::Edit, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.ordering)) + "/" + std::to_string(static_cast<int>(c.mode)) +
                 "/[" + c.typed + "]");
    Call call{.batchWords = 2, .ordering = c.ordering, .mode = c.mode, .totalWords = 2};
    console.Type(c.typed);
    Press({kEnter});
    EXPECT_EQ(Show(call), c.returns);
    if (c.returns) {
      // None marks the return as ENTER and not a paging key; the caller then looks at the text.
      EXPECT_EQ(pagerResult->key, KeyWord::None);
      EXPECT_EQ(pagerResult->goToText, c.typed);
    } else {
      EXPECT_EQ(Message(), "Invalid key pressed.");
    }
  }
}

TEST_F(DisplayWordsTest, MessageIsShownForOneDrawingOnly) {
  HoldWords(2);
  Call call{.batchWords = 2, .ordering = ListOrder::English, .totalWords = 2};
  Press({kEnter});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Message(), "Invalid key pressed.");
  EXPECT_EQ(platform::AttrAt(22, 3), kColors.emphasized);

  // ENTER brings the message up again in this new call, and the PGDN after it must draw word 2
  // with row 22 blank and back in the normal color.
  Press({kEnter, kPgDn});
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(platform::AttrAt(22, 3), kColors.normal);
  EXPECT_EQ(ForeignInSlot(1), "fw2");
}

TEST_F(DisplayWordsTest, EditVariantOpensEnglishAndClueAndTakesPoundAsACharacter) {
  HoldWords(1);
  // One word to a batch and five batches, so the counter reads 1 of 5 although only one word is
  // held.
  Call edit{.batchCount = 5,
            .batchWords = 1,
            .batchSize = 1,
            .ordering = ListOrder::English,
            .mode = ListMode::Edit,
            .title = "EDIT ALL WORDS (5)",
            .totalWords = 5};
  // "#" lands in the go-to field because the edit key set has NoExit in sixth place, where the
  // plain display has Pound.
  Press({kPound, kAltQ});
  EXPECT_FALSE(Show(edit));  // ALT-Q did not end the program
  EXPECT_EQ(Text(24, 1, 80), "  ENTER to accept word changes)");
  EXPECT_EQ(Text(21, 20, 20), "#");
  EXPECT_EQ(Counter(), "Screen 1 of 5");
  // The form as the screen shows its word.
  screen::ScreenForm form = Layout(edit);
  browse::FillWordBlock(form, Pager(edit), 1, &words[0], browse::ForeignWordLabel("Ostrel"), kColors);
  EXPECT_TRUE(form.Item(16).isEntry);
  EXPECT_TRUE(form.Item(18).isEntry);
  // These are the columns of the English word and the clue, which the plain display shows in the
  // emphasized and normal colors.
  EXPECT_EQ(platform::AttrAt(3, 10), kColors.entry);
  EXPECT_EQ(platform::AttrAt(3, 42), kColors.entry);
  EXPECT_EQ(OwnKeys(form), (std::vector<KeyWord>{KeyWord::PageDown, KeyWord::PageUp, KeyWord::Aster, KeyWord::Top,
                                                 KeyWord::Bottom, KeyWord::NoExit}));

  // The typed English stays in item 16 for the caller; the word itself is unchanged.
  Press({kTab, kCtrlEnd});
  console.Type("fresh");
  Press({kEnter});
  ASSERT_TRUE(Show(edit));
  EXPECT_EQ(pagerResult->key, KeyWord::None);
  EXPECT_EQ(pagerResult->english, "fresh");
  EXPECT_EQ(words[0].word.English, "en1");
}

TEST_F(DisplayWordsTest, PlainDisplayKeySetEndsWithPoundAndOffersQuickQuit) {
  HoldWords(1);
  Call call{.batchWords = 1, .totalWords = 1};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(OwnKeys(Layout(call)), (std::vector<KeyWord>{KeyWord::PageDown, KeyWord::PageUp, KeyWord::Aster,
                                                         KeyWord::Top, KeyWord::Bottom, KeyWord::Pound}));
  Press({kAltQ});
  // Show catches only KeysExhausted, so the exit raised by ALT-Q reaches this check.
  EXPECT_THROW(Show(call), platform::ProgramExit);
}

// The batch size decides, not the words held: the test above has one word in a batch of 4 and
// still gets Pound in its key set, while 3 words in a batch of 3 do not.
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
  // Four to a screen, 62 screens take 248 words, so screen 63 holds words 249 and 250 in its first
  // two slots.
  const struct {
    int16_t perScreen;
    const char* last;
    int wordsOnLast;
  } cases[] = {{1, "Screen 250 of 250", 1}, {4, "Screen 63 of 63", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perScreen);
    Call review{.batchWords = 250,
                .batchSize = 250,
                .wordsPerScreen = c.perScreen,
                .totalWords = 250,
                .arrivedWith = KeyWord::None};  // as the review makes its call
    EXPECT_FALSE(Show(review));
    EXPECT_EQ(Counter(), c.perScreen == 1 ? "Screen 1 of 250" : "Screen 1 of 63");
    Press({kCtrlPgDn});
    EXPECT_FALSE(Show(review));
    EXPECT_EQ(Counter(), c.last);
    EXPECT_EQ(ForeignInSlot(1), c.perScreen == 1 ? "fw250" : "fw249");
    EXPECT_EQ(ForeignInSlot(c.wordsOnLast), "fw250");
  }
}

// The number is the screens of the earlier batches plus the screen within this one. Batch 3 of
// size 4, four to a screen, gives 2 * 1 + 1 = 3, and 9 words need 3 screens. Batch 2 of size 250
// gives 62 + 1 = 63 of 400 / 4 = 100.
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
    // batchCount is 100 throughout, yet the expected totals include 9, 3 and 1: they follow
    // totalWords and wordsPerScreen.
    Call call{.batchNumber = c.batchNumber, .batchCount = 100, .batchWords = 1, .batchSize = c.batchSize,
              .wordsPerScreen = c.perScreen, .startScreen = c.startScreen, .totalWords = c.totalWords};
    EXPECT_FALSE(Show(call));
    EXPECT_EQ(Counter(), c.counter);
  }
}

// batchWords claims 4 while the vector has 2, so slots 3 and 4 must come out blank instead of
// being looked up past its end.
TEST_F(DisplayWordsTest, CallerCountingMoreWordsThanItHoldsShowsEmptySlots) {
  HoldWords(2);
  Call call{.batchWords = 4, .wordsPerScreen = 4, .totalWords = 4};
  EXPECT_FALSE(Show(call));
  EXPECT_EQ(ForeignInSlot(2), "fw2");
  EXPECT_EQ(Text(12, 1, 80), "");
  EXPECT_EQ(Text(17, 1, 80), "");
}

}  // namespace
