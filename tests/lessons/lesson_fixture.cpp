// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson tests' scratch folder, files, clock and playing learner.
#include "lesson_fixture.h"

#include <fstream>

#include "model/learning_model.h"
#include "platform/clock/clock.h"
#include "storage/bytes.h"

namespace lessons::testing {

namespace {

// Drives whole lessons without a keyboard. The code under test asks the console for a key; when
// none is queued, the console hands the current screen to the learner, who recognises it by its
// fixed text and queues the keys a person would press. Play connects the two for one call and
// reports how it ended, while the remaining helpers write the files a lesson needs and read back
// what it left on disk. The file names are relative, so they are valid only while a test is inside
// its scratch folder.
constexpr const char* kLessonFile = "testl.kv3";
constexpr const char* kHistoryFile = "testh.kv3";

// Gives the "06/21/1991 14:05" that the history checks expect.
platform::ClockReading FixedClock() { return {1991, 6, 21, 14, 5, 30, 50}; }

// Searching backwards from position 0 can match only at the start of the text.
bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

platform::KeyPair LearnerConsole::ReadKey(const platform::VideoMemory& screen) {
  if (keys.empty() && respond) respond(*this, screen);
  // When the learner has nothing to press either, the exception ends the run; otherwise the code
  // under test would wait for a key that never comes.
  if (keys.empty()) throw platform::KeysExhausted{};
  screens.push_back(screen);
  const platform::KeyPair key = keys.front();
  keys.pop_front();
  return key;
}

void LearnerConsole::Exit(int code, bool keepScreen, const platform::VideoMemory&) {
  // Throwing unwinds to Run, so a program exit ends the call under test and not the test process.
  throw platform::ProgramExit{code, keepScreen};
}

void LearnerConsole::Type(std::string_view cp437) {
  // The cast keeps code page 437 bytes above 0x7F, such as 0x82, from turning negative where char
  // is signed.
  for (char c : cp437) keys.push_back({static_cast<uint8_t>(c), 0});
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool IsQuestion(const platform::VideoMemory& s) { return StartsWith(RowText(s, 23), "Move with ARROWs"); }
bool IsVerdict(const platform::VideoMemory& s) { return StartsWith(RowText(s, 23), " Hit any key to continue, * to end"); }
bool IsScore(const platform::VideoMemory& s) { return StartsWith(RowText(s, 1, 16), "Your score was"); }
bool IsReview(const platform::VideoMemory& s) { return StartsWith(RowText(s, 23, 3), "Scroll with PGUP"); }
bool IsStatus(const platform::VideoMemory& s) { return StartsWith(RowText(s, 1, 9), "LESSON STATUS"); }

void Learner::Respond(LearnerConsole& console, const platform::VideoMemory& screen) {
  // Recorded once for each call, not for each key. An answer of several letters is read key by key
  // from the queue, but its question appears in seen only once.
  seen.push_back(screen);
  if (IsReview(screen)) {
    console.Press('*');
  } else if (IsQuestion(screen)) {
    const bool secondTry = StartsWith(RowText(screen, 15), "No. One more try.");
    // A second try belongs to the same question, so it adds neither to the count nor to asked. The
    // count goes up before rightAnswer is called, so the first question is number 1.
    if (!secondTry) ++questions;
    const std::string word = Trimmed(RowText(screen, 5, 1, 20));
    if (!secondTry) asked.push_back(word);
    const bool right = rightAnswer(word, questions, secondTry);
    console.Press(0, 0x75);  // Ctrl-END: the first try's text goes
    // Looks up the answer by the text shown, which works for both drills because Play stores each
    // pair both ways round. A text that is not in the map would be answered with an empty entry.
    console.Type(right ? answers[word] : std::string("wrong"));
    console.Press(kEnter);
  } else if (IsVerdict(screen)) {
    // With stopAtVerdict at 0 the star is never pressed here.
    console.Press(stopAtVerdict > 0 && questions == stopAtVerdict ? '*' : ' ');
  } else if (IsScore(screen)) {
    console.Press(' ');
  } else if (StartsWith(RowText(screen, 1, 26, 19), "CHANGE SESSION TYPE")) {
    // Text in row 23 is taken as a question to confirm and answered with y. Text in row 22 alone
    // is taken as a refusal, and the learner leaves with Esc, as it does once its list of session
    // types is used up.
    const bool asked = !Trimmed(RowText(screen, 23)).empty();
    const bool refused = !asked && !Trimmed(RowText(screen, 22)).empty();
    if (asked) {
      console.Type("y");
      console.Press(kEnter);
    } else if (!refused && nextSessionType < sessionTypes.size()) {
      console.Type(sessionTypes[nextSessionType++]);
      console.Press(kEnter);
    } else {
      console.Press(kEsc);  // the lesson menu's option 2, left as it came
    }
  } else if (IsStatus(screen) && nextChoice < menuChoices.size()) {
    const std::string& choice = menuChoices[nextChoice++];
    console.Type(choice);
    // The star works as a single key here; the other choices are typed into a field and need
    // Enter.
    if (choice != "*") console.Press(kEnter);
  }
}

std::vector<TestWord> NumberedWords(int n) {
  std::vector<TestWord> words;
  for (int i = 1; i <= n; ++i) {
    const std::string k = std::to_string(i);
    // Each text carries the word's number, so a test can work out all the hints from whichever
    // word the shuffle brings up.
    words.push_back({"fw" + k, "english" + k, "noun", "clue" + k, "first def " + k, "second def " + k});
  }
  return words;
}

storage::LessonFileHeader NewUserHeader(int wordCount, int groupSize) {
  storage::LessonFileHeader h;
  h.NewWordsPerLesson = static_cast<int16_t>(groupSize);
  // Rounds up to whole groups: with groups of 20, 40 words give 39 / 20 + 1 = 2 lessons and 41
  // give 40 / 20 + 1 = 3. The group size must not be 0.
  h.NewWordLessons = static_cast<int16_t>((wordCount - 1) / groupSize + 1);
  h.LanguageName = "Ostrel";
  h.Description = "test words";
  return h;
}

std::vector<storage::PileEntry> NewUserEntries(int wordCount, int groupSize) {
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= wordCount; ++w) {
    storage::PileEntry e;
    e.Pile = 13;
    e.WordNumber = static_cast<int16_t>(w);
    // Words of one group share a due number: with groups of 20, words 1 to 20 get 1 and word 21
    // gets 2.
    e.Due = static_cast<int16_t>((w - 1) / groupSize + 1);
    entries.push_back(e);
  }
  return entries;
}

void LessonTest::SetUp() {
  // Comes first because the files are opened by relative names. A failure here is fatal, and
  // GoogleTest then skips the test body.
  ASSERT_TRUE(scratch_.Enter("kelvaron-lessons"));

  platform::InstallBackend(console_);
  platform::SetClockForTesting(&FixedClock);
  session_ = session::Session{};
  session_.lessonFileName = kLessonFile;
  session_.historyFileName = kHistoryFile;
  session_.userName = "test";
  // A fixed seed makes the shuffle the same in every run.
  session_.random.seed = 0x12345678;
  lesson_ = Lesson{};
  outcome_ = DrillOutcome::Finished;
}

void LessonTest::TearDown() {
  // The clock is installed globally, so it is put back before another test runs.
  platform::SetClockForTesting(nullptr);
  scratch_.Leave();
}

void LessonTest::WriteVocabulary(const std::vector<TestWord>& words) {
  // Kept so that Play can build the learner's answers from the same words.
  words_ = words;
  std::vector<storage::WordRecord> records;
  for (const TestWord& s : words)
    records.push_back({s.foreign, s.wordClass, s.english, s.clue, s.definition1, s.definition2, ""});
  storage_test::WriteWordFile(storage::kWordFileName,
                              {"Ostrel", static_cast<int16_t>(words.size()), "test words"}, records);
}

void LessonTest::WriteLessonFile(storage::LessonFileHeader header, const std::vector<storage::PileEntry>& entries) {
  // The block count and word count follow the entries, whatever the header said.
  header.BlockCount = 0;
  header.TotalWords = 0;
  header.PileCount.fill(0);
  // New words that have been set aside stay in the entries but are left out of the count of pile
  // 13.
  for (const storage::PileEntry& e : entries)
    if (!(e.Pile == 13 && e.SetAside != 0)) ++header.PileCount[static_cast<size_t>(e.Pile)];
  storage_test::WriteLessonFile(kLessonFile, header, entries);
  // Read back from disk, so the session holds what was really stored. This replaces the whole
  // header, so a test sets its options after this call.
  session_.header = DiskHeader();
}

void LessonTest::HoldLesson(int type, int pile, const std::vector<TestWord>& words) {
  WriteVocabulary(words);
  std::vector<storage::PileEntry> entries;
  for (size_t i = 0; i < words.size(); ++i) {
    storage::PileEntry e;
    e.Pile = static_cast<int16_t>(pile);
    e.WordNumber = static_cast<int16_t>(i + 1);
    e.Due = 1;
    entries.push_back(e);
  }
  // Supplies the language name and lesson sizes; the session type and number are then set for the
  // drill.
  storage::LessonFileHeader h = NewUserHeader(static_cast<int>(words.size()), 20);
  h.SessionType = static_cast<uint8_t>(type);
  h.Session = 7;
  WriteLessonFile(h, entries);
  for (size_t i = 0; i < words.size(); ++i) {
    const TestWord& s = words[i];
    // Fills the lesson directly, in file order, as if it had just been loaded; the drill does the
    // shuffling.
    lesson_.words[i].word = {s.foreign, s.wordClass, s.english, s.clue, s.definition1, s.definition2, ""};
    lesson_.words[i].entry = entries[i];
  }
  lesson_.currentLesson = pile;
  lesson_.lessonWordCount = static_cast<int>(words.size());
  lesson_.recallMode = model::IsRecallLesson(type, pile);
  lesson_.rightPile = model::IsErrorPile(pile) ? 0 : model::Destination(type, pile);
  // Pile 9 gets error pile 10; pile 10 is already an error pile and keeps itself, with 0 as its
  // right pile.
  lesson_.errorPile = model::IsErrorPile(pile) ? pile : pile + 1;
}

void LessonTest::NewUser(int wordCount, int groupSize) {
  WriteVocabulary(NumberedWords(wordCount));
  WriteLessonFile(NewUserHeader(wordCount, groupSize), NewUserEntries(wordCount, groupSize));
}

std::string LessonTest::LessonFileBytes() const {
  const storage_test::Bytes bytes = storage_test::ReadFileBytes(kLessonFile);
  return {bytes.begin(), bytes.end()};
}

storage::LessonFileHeader LessonTest::DiskHeader() const { return storage_test::StoredHeader(kLessonFile); }

std::vector<storage::PileEntry> LessonTest::DiskEntries() const { return storage_test::StoredEntries(kLessonFile); }

std::vector<std::string> LessonTest::HistoryLines() const {
  // If the file does not exist the first read fails and the list stays empty, which is how tests
  // see that nothing was logged. Binary mode keeps the carriage returns, so they are taken off
  // below.
  std::ifstream in(kHistoryFile, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

LessonTest::Ending LessonTest::Run(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const platform::ProgramExit&) {
    return Ending::ProgramExit;
  } catch (const platform::KeysExhausted&) {
    return Ending::KeysExhausted;
  }
  return Ending::Returned;
}

LessonTest::Ending LessonTest::Play(Learner& learner, const std::function<void()>& fn) {
  for (const TestWord& w : words_) {
    // An answer the test has already put in the map stays, because emplace does not overwrite an
    // existing key.
    learner.answers.emplace(w.foreign, w.english);
    learner.answers.emplace(w.english, w.foreign);
  }
  console_.respond = [&learner](LearnerConsole& c, const platform::VideoMemory& s) { learner.Respond(c, s); };
  const Ending ending = Run(fn);
  // The callback refers to the caller's learner, so it is removed before that object can go out of
  // scope. Run has caught the console's exceptions by then, so this line is reached after an exit
  // too.
  console_.respond = nullptr;
  return ending;
}

std::function<void()> LessonTest::Call(void (*operation)(session::Session&)) {
  return [this, operation] { operation(session_); };
}

std::function<void()> LessonTest::Call(void (*operation)(session::Session&, Lesson&)) {
  return [this, operation] { operation(session_, lesson_); };
}

std::function<void()> LessonTest::Call(DrillOutcome (*operation)(session::Session&, Lesson&)) {
  // If the operation throws, no outcome is assigned and outcome_ keeps its earlier value, Finished
  // after SetUp. Check the ending before relying on it.
  return [this, operation] { outcome_ = operation(session_, lesson_); };
}

}  // namespace lessons::testing
