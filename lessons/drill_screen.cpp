// SPDX-License-Identifier: GPL-3.0-or-later
// The drill screen, the shuffle and the judging of answers.
#include "lessons/drill_screen.h"

#include <array>
#include <utility>

#include "platform/console/console.h"
#include "platform/speech/speech.h"
#include "platform/text/text.h"
#include "screen/any_key.h"
#include "screen/form_table.h"
#include "screen/input.h"

namespace lessons {
namespace {

using enum screen::ColorRole;
// Takes one word of a drill from question to verdict on a form that can serve word after word.
// SetUpDrillScreen builds the form, AskAndJudge fills in the question and reads the answer,
// ShowVerdictDetails adds the result and WaitOnVerdict holds it until a key comes. The steps rely
// on that order, because each changes texts, flags or rows of the same form, and AskAndJudge
// resets the texts and flags left by the previous verdict. A DrillKind gives the direction: its
// member pointers select the field to ask, the field to expect and the option for a second try.
constexpr int16_t kAnswerWidth = storage::FieldWidth(storage::WordField::English);

// The widths allow for the labels: 11 for "CLUE WORD: " and 5 for "DEF: ", while 26 is exactly the
// length of kWrong. The verdict ends at column 26 and the second definition starts at column 28,
// so they do not overlap when a right answer puts both on row 15.
constexpr std::array<screen::ItemLayout, kDrillItemCount> kDrillItems = screen::ItemTable<DrillItem>({
    {kScoreLine, {1, 16, 55, Normal}},
    {kProgressLine, {2, 16, 55, Normal}},
    {kWordAsked, {5, 1, kAnswerWidth, Emphasized}},
    {kPrompt, {10, 1, 79, Normal}},  // "Type the ... translation"
    {kAnswer, {13, 1, kAnswerWidth, Entry}},
    {kVerdict, {15, 1, 26, Normal}},
    {kCorrectAnswer, {18, 1, kAnswerWidth, Normal}},
    {kWordClassLine, {5, 25, 55, Normal}},
    {kClueLine, {18, 25, storage::FieldWidth(storage::WordField::Clue) + 11, Normal}},
    {kDefinition1Line, {19, 25, storage::FieldWidth(storage::WordField::Definition1) + 5, Normal}},
    {kDefinition2Line, {20, 28, storage::FieldWidth(storage::WordField::Definition2), Normal}},
    {kHelpLine, {23, 1, 79, Normal}},
    {kCursorPlace, {24, 1, 0, Normal}},
});
constexpr screen::ScreenDescription kDrillScreen{kDrillItems, {}};

constexpr std::string_view kEditHelp = "Move with ARROWs, HOME, END; may INSert and DELete";
constexpr std::string_view kVerdictHelp = " Hit any key to continue, * to end";
constexpr std::string_view kCorrect = "*** CORRECT ***";
constexpr std::string_view kWrong = "No. The correct answer is:";
constexpr std::string_view kOneMoreTry = "No. One more try.";

// The verdict details of a right answer stand on row 13, those of a wrong one on row 18.
constexpr int16_t kRightDetailRow = 13;
constexpr int16_t kWrongDetailRow = 18;

void SetRow(screen::ScreenForm& form, int item, int16_t row) { screen::SetItemPlace(form, item, row, form.Item(item).col); }

std::string WordClassLine(const storage::WordRecord& word) { return "SELMA'O: " + word.WordClass; }

void ShowClueAndDefinition(screen::ScreenForm& form, const storage::WordRecord& word, std::string_view clueLabel) {
  SetItemText(form, kClueLine, std::string(clueLabel) + word.Clue);
  SetItemText(form, kDefinition1Line, "DEF: " + word.Definition1);
  SetItemText(form, kDefinition2Line, word.Definition2);
}

}  // namespace

const DrillKind recognitionDrill{AnswerLanguage::English,
                                 " recognition",
                                 " Recognize Errors ",
                                 "Recognition",
                                 &storage::WordRecord::Foreign,
                                 &storage::WordRecord::English,
                                 &storage::LessonFileHeader::RecogTypoRetry,
                                 0,
                                 false};

// The hint row 5 puts the clue and definitions on rows 5 to 7, beginning beside the English word
// asked. The history note is padded to the 11 characters of "Recognition".
const DrillKind recallDrill{AnswerLanguage::Taught,
                            " recall",
                            " Recall Errors ",
                            "Recall     ",
                            &storage::WordRecord::English,
                            &storage::WordRecord::Foreign,
                            &storage::LessonFileHeader::RecallTypoRetry,
                            5,
                            true};

const DrillKind& DrillKindFor(bool recallMode) { return recallMode ? recallDrill : recognitionDrill; }

std::string_view AnswerLanguageName(const session::Session& s, const DrillKind& kind) {
  return kind.answerLanguage == AnswerLanguage::English ? std::string_view("English") : s.languageName;
}

screen::ScreenForm DrillScreenForm(std::string_view languageName, const screen::ColorScheme& colors) {
  screen::ScreenForm f = screen::MakeForm(kDrillScreen, colors);
  // Trailing blanks of the name go first, so "German  " gives "Type the GERMAN translation".
  SetItemText(f, kPrompt, "Type the " + platform::UpperText(platform::TrimTrailing(languageName)) + " translation");
  return f;
}

screen::ScreenForm SetUpDrillScreen(session::Session& s, const DrillKind& kind) {
  screen::ScreenForm f = DrillScreenForm(AnswerLanguageName(s, kind), s.screen.colors);
  s.screen.accentKeysOn = true;
  // A hint row of 0 keeps the laid-out rows 18 to 20.
  if (kind.hintRow > 0) {
    SetRow(f, kClueLine, kind.hintRow);
    SetRow(f, kDefinition1Line, static_cast<int16_t>(kind.hintRow + 1));
    SetRow(f, kDefinition2Line, static_cast<int16_t>(kind.hintRow + 2));
  }
  return f;
}

void ShuffleLessonWords(Lesson& lesson, model::RandomGenerator& random) {
  platform::ClearScreen();
  auto& words = lesson.words;
  const int n = lesson.lessonWordCount;
  // Every position draws its partner from the whole range.
  for (int a = n; a >= 1; --a) {
    // Positions count from 1 here and drop back to indexes from 0 in the swap. With no words the
    // loop does not run, so nothing is drawn from an empty range.
    const int b = random.Draw(n) + 1;
    std::swap(words[static_cast<size_t>(a - 1)], words[static_cast<size_t>(b - 1)]);
  }
}

// Only the typed text loses its leading blanks, and blanks inside either text count. A stored
// "House  " matches a typed "  house", and a blank answer is right when the stored field is blank.
bool JudgeAnswer(std::string_view storedField, std::string_view typed) {
  const std::string expected = platform::UpperText(platform::TrimTrailing(storedField));
  const std::string given = platform::UpperText(platform::TrimLeading(platform::TrimTrailing(typed)));
  return expected == given;
}

int16_t ScorePercent(int right, int answered) {
  if (answered <= 0) return 0;
  // Doubling both sides rounds halves upward in integers: 1 of 8 gives 208 / 16 = 13, and 2 of 3
  // gives 403 / 6 = 67.
  return static_cast<int16_t>((right * 200 + answered) / (answered * 2));
}

bool AskAndJudge(const session::Session& s, screen::ScreenForm& f, const DrillKind& kind,
                 const storage::WordRecord& word) {
  const screen::ColorScheme& colors = s.screen.colors;
  f.clearFirst = true;
  f.startItem = 0;
  f.keySet = {};
  SetItemText(f, kWordAsked, word.*kind.asked);
  SetItemText(f, kAnswer, "");
  // WaitOnVerdict takes the entry flag away, so each new question has to give it back.
  screen::SetItemEntry(f, kAnswer, true);
  SetItemText(f, kVerdict, "");
  SetItemRole(f, kVerdict, screen::ColorRole::Normal, colors);
  SetItemText(f, kCorrectAnswer, "");
  // Each branch also empties the lines that the previous verdict filled, which would otherwise
  // stand beside the new question.
  if (kind.hintsWhileAsking) {
    SetItemText(f, kWordClassLine, "");
    ShowClueAndDefinition(f, word, "CLUE: ");
  } else {
    SetItemText(f, kWordClassLine, WordClassLine(word));
    for (int i : {kClueLine, kDefinition1Line, kDefinition2Line}) SetItemText(f, i, "");
  }
  SetItemText(f, kHelpLine, kEditHelp);
  // A recognition question shows the foreign word to learn, also for its second try.
  const platform::SpokenWord spoken(kind.asked == &storage::WordRecord::Foreign ? std::string_view(word.Foreign)
                                                                                : std::string_view());
  screen::GetInput(f, s.screen);

  bool right = JudgeAnswer(word.*kind.expected, screen::ItemText(f, kAnswer));
  // No clearing from here on, so the second try and the verdict are drawn over the question.
  f.clearFirst = false;
  // The typed text is not emptied for the second try. The second judgement replaces the first, so
  // an answer corrected here counts as fully right.
  if (!right && s.header.*kind.secondTryOption != 0) {
    SetItemText(f, kVerdict, kOneMoreTry);
    SetItemRole(f, kVerdict, screen::ColorRole::Emphasized, colors);
    f.keySet = {};
    screen::GetInput(f, s.screen);
    right = JudgeAnswer(word.*kind.expected, screen::ItemText(f, kAnswer));
  }
  SetItemRole(f, kVerdict, screen::ColorRole::Emphasized, colors);
  return right;
}

void ShowVerdictDetails(screen::ScreenForm& f, const DrillKind& kind, const storage::WordRecord& word, bool right) {
  SetItemText(f, kVerdict, right ? kCorrect : kWrong);
  if (!right) SetItemText(f, kCorrectAnswer, word.*kind.expected);
  const int16_t row = right ? kRightDetailRow : kWrongDetailRow;
  if (kind.hintsWhileAsking) {
    // The clue and definition stay beside the word; the word class joins the verdict.
    SetItemText(f, kWordClassLine, WordClassLine(word));
    // The class line is laid out at row 5, column 25, the very place the recall clue takes, so it
    // has to move to row 13 or 18 before it can be read.
    SetRow(f, kWordClassLine, row);
  } else {
    ShowClueAndDefinition(f, word, "CLUE WORD: ");
    // The rows are set for every verdict, because the form still holds those of the previous word.
    SetRow(f, kClueLine, row);
    SetRow(f, kDefinition1Line, static_cast<int16_t>(row + 1));
    SetRow(f, kDefinition2Line, static_cast<int16_t>(row + 2));
  }
}

bool WaitOnVerdict(screen::ScreenForm& f, const DrillKind& kind, const storage::WordRecord& word) {
  // A recall verdict shows the foreign word as the right answer and says it; a
  // recognition verdict still shows the word it asked, said at the question, for F2.
  const bool recall = kind.expected == &storage::WordRecord::Foreign;
  // A named object lives until the key arrives; a temporary would be destroyed before the wait
  // began.
  const platform::SpokenWord spoken(word.Foreign, recall ? platform::Saying::Now : platform::Saying::OnF2);
  screen::SetItemEntry(f, kAnswer, false);
  f.clearFirst = false;
  SetItemText(f, kHelpLine, kVerdictHelp);
  // This item has width 0 on row 24, so the cursor waits below the help line and not in the
  // answer.
  f.startItem = kCursorPlace;
  return screen::IsAsterKey(screen::WaitForAnyKey(f));
}

}  // namespace lessons
