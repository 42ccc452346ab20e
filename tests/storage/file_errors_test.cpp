// SPDX-License-Identifier: GPL-3.0-or-later
// File-error reporting: the message table, the fatal report on the screen and
// the printer's non-fatal failures.
#include "storage/file_errors.h"

#include "platform/print/printer.h"
#include "session/file_failure.h"
#include "storage/word_file.h"

#include "install_dirs.h"  // generated: the install folders
#include "storage_fixture.h"

namespace storage_test {
namespace {

using FileErrorsTest = StorageTest;

TEST(IoErrorMessageTest, NumbersGiveTheirMessages) {
  // The table has gaps and bounds: 8 lies between known numbers, 163 just above 162, and 0, which
  // elsewhere means no failure, has no text of its own. Each of them must give the fallback and
  // not a neighbour's message.
  const std::pair<int, std::string_view> cases[] = {
      {2, "File not found"},
      {5, "File access denied - invalid i/o mode"},
      {12, "Invalid file access code - filemode invalid"},
      {17, "Cannot rename across drives"},
      {100, "Disk read error - read past end of file"},
      {106, "Invalid numeric format"},
      {150, "Disk is write protected"},
      {162, "Hardware failure"},
      {8, "Unknown error"},
      {0, "Unknown error"},
      {163, "Unknown error"},
  };
  for (const auto& [number, message] : cases) EXPECT_EQ(storage::IoErrorMessage(number), message) << number;
}

TEST(ProblemMessageTest, NumberMessageThenWhatIsWrong) {
  // A detail follows the table's message after a colon, and without one there is no colon. The
  // file name is left out for an IoProblem, while a damaged file's message names the file itself.
  // Reports and exit notes build on these texts.
  const std::pair<platform::FileProblem, std::string> cases[] = {
      {platform::IoProblem("abcl.kv3", 101), "Disk write error - disk full"},
      {platform::IoProblem("Abcl.kv3", 5, "ABCL.KV3 and abcl.kv3 both match Abcl.kv3"),
       "File access denied - invalid i/o mode: ABCL.KV3 and abcl.kv3 both match Abcl.kv3"},
      {platform::DamagedFile("abcl.kv3", "pile 17 in entry 5"), "Damaged file abcl.kv3: pile 17 in entry 5"},
      {platform::IoProblem("", 8), "Unknown error"},
  };
  for (const auto& [problem, message] : cases) EXPECT_EQ(storage::ProblemMessage(problem), message) << message;
}

// A failed storage operation hands its problem back and leaves the screen and
// the program alone; only the trainer's report ends the program.
TEST_F(FileErrorsTest, StorageHandsBackTheProblemAndShowsNothing) {
  // Two spellings on disk make "Abcl.kv3" ambiguous, which provokes the failure with a detail.
  WriteFileBytes("ABCL.KV3", Bytes(1024, 0));
  WriteFileBytes("abcl.kv3", Bytes(1024, 0));
  // The lambda is called on the spot, so the changed header can be passed as one argument. A last
  // pile of 31 is refused when the header is read; a freshly built file has 12.
  WriteLessonFile("damagel.kv3", [] {
    storage::LessonFileHeader h;
    h.LastPile = 31;
    return h;
  }(), {});
  struct Case {
    std::string name;
    platform::FileProblem problem;
  };
  const Case cases[] = {
      {"missingl.kv3", platform::IoProblem("missingl.kv3", 2)},
      {"Abcl.kv3", platform::IoProblem("Abcl.kv3", 5, "ABCL.KV3 and abcl.kv3 both match Abcl.kv3")},
      {"damagel.kv3", platform::DamagedFile("damagel.kv3", "last pile 31")},
  };
  // Blanking the screen first means any text found below must have come from the reads.
  platform::ClearScreen();
  for (const Case& c : cases) {
    // This is the storage function, which returns its problem. The session function of the same
    // name takes the whole session and ends the program on failure.
    const platform::FileResult<storage::LessonFileHeader> read = storage::ReadSettings(c.name);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.Problem().number, c.problem.number) << c.name;
    EXPECT_EQ(read.Problem().fileName, c.problem.fileName) << c.name;
    EXPECT_EQ(read.Problem().detail, c.problem.detail) << c.name;
  }
  for (int row = 1; row <= platform::kScreenRows; ++row) EXPECT_EQ(RowOf(platform::Video(), row), Padded(""));
  // No recorded delay means nothing paused either; a fatal report would leave its traces on the
  // screen and in the exit note.
  EXPECT_TRUE(console.delays.empty());
  EXPECT_EQ(platform::ExitNote(), "");
}

TEST_F(FileErrorsTest, FailureIsShownOnANewLineThenTheProgramEnds) {
  const std::pair<int, std::string> cases[] = {
      {2, "File error 2. File not found"},
      {101, "File error 101. Disk write error - disk full"},
      {8, "File error 8. Unknown error"},
  };
  for (const auto& [number, text] : cases) {
    // The init capture hands the lambda a plain int, because some compilers refuse to capture a
    // name from a structured binding directly.
    EXPECT_EQ(FatalReport([n = number] { session::EndOnFileProblem(platform::IoProblem("", n)); }), text);
  }
}

// After the end, one line on standard error names the file with its full path
// and, for the common cases, what to do; the screen's report stays as it is.
TEST_F(FileErrorsTest, ExitNoteNamesTheFileAndAdvises) {
  // The expected notes are built from the test's own folder, since the path in a note is the full
  // one.
  const std::string here = folder().string() + "/";
  struct Case {
    int number;
    std::string fileName;
    std::string screen;
    std::string note;
  };
  // Advice depends on number and file together: 100 on KELDATA.KV3 tells how to rebuild it, while
  // 100 on a lesson file adds nothing. For 15 the name decides, a letter being told its variable
  // and a digit that drives are letters. A name on an unset drive has no path and stays as given,
  // and with no name at all the note goes straight to the error.
  const Case cases[] = {
      {2, "KELDATA.KV3", "File error 2. File not found",
       "kelvaron: " + here +
           "KELDATA.KV3: file error 2: File not found; no vocabulary here: make one with 'kelvaron-vocab build "
           "WORDS.tsv', or name a folder holding one in KELVARON_VOCABULARY; the sample vocabulary installs into " +
           KELVARON_INSTALLED_SAMPLE_DIR},
      {15, "b:abcl.kv3", "File error 15. Invalid drive number",
       "kelvaron: b:abcl.kv3: file error 15: Invalid drive number; set KELVARON_DRIVE_B to the folder that stands "
       "for drive b"},
      {15, "1:abcl.kv3", "File error 15. Invalid drive number",
       "kelvaron: 1:abcl.kv3: file error 15: Invalid drive number; a drive is a letter, A to Z"},
      {100, "KELDATA.KV3", "File error 100. Disk read error - read past end of file",
       "kelvaron: " + here +
           "KELDATA.KV3: file error 100: Disk read error - read past end of file; the vocabulary is damaged: "
           "rebuild it from its word list: kelvaron-vocab build WORDS.tsv --dir " + folder().string()},
      {100, "abcl.kv3", "File error 100. Disk read error - read past end of file",
       "kelvaron: " + here + "abcl.kv3: file error 100: Disk read error - read past end of file"},
      {5, "KELDATA.KV3", "File error 5. File access denied - invalid i/o mode",
       "kelvaron: " + here +
           "KELDATA.KV3: file error 5: File access denied - invalid i/o mode; the vocabulary is read-only: edit "
           "words in a copy you may write"},
      {101, "", "File error 101. Disk write error - disk full", "kelvaron: file error 101: Disk write error - disk full"},
  };
  for (const Case& c : cases) {
    // The note outlives a report, so it is emptied first; otherwise a case that set none would be
    // compared with the note before it.
    platform::SetExitNote({});
    EXPECT_EQ(FatalReport([&] { session::EndOnFileProblem(platform::IoProblem(c.fileName, c.number)); }), c.screen)
        << c.fileName;
    EXPECT_EQ(platform::ExitNote(), c.note) << c.number << " " << c.fileName;
  }
}

TEST_F(FileErrorsTest, ExitNoteOfAFailedStepNamesItsFile) {
  std::vector<storage::LessonWord> words(1);
  words[0].entry.WordNumber = 1;
  // No vocabulary has been written in this test, so loading the one word fails with 2. The caller
  // never mentions KELDATA.KV3; the name in the note travels inside the problem from the storage
  // layer.
  FatalReport([&] { session::Checked(storage::LoadWordRecords(words)); });
  // Only the start is compared, because advice follows the number for this file.
  EXPECT_TRUE(platform::ExitNote().starts_with("kelvaron: " + (folder() / "KELDATA.KV3").string() + ": file error 2"))
      << platform::ExitNote();
  FatalReport([] { session::EndOnFileProblem(platform::DamagedFile("abcl.kv3", "pile 17 in entry 5")); });
  // The second report has replaced the first one's note. The file appears twice: with its full
  // path in front and, as it was given, in the message.
  EXPECT_EQ(platform::ExitNote(), "kelvaron: " + (folder() / "abcl.kv3").string() +
                                      ": file error 200: Damaged file abcl.kv3: pile 17 in entry 5");
}

TEST_F(FileErrorsTest, ReportStartsAtTheCursorInTheCurrentColour) {
  // Starting in mid-line shows the move to the next row: the report has to begin at row 11, column
  // 1, and row 10 must stay blank.
  platform::MoveCursor(10, 30);
  platform::SetTextAttr(0x1E);
  // The exception is caught directly here because the test needs the exact rows and the attribute,
  // not just the report's text.
  EXPECT_THROW(session::EndOnFileProblem(platform::IoProblem("", 3)), platform::ProgramExit);
  EXPECT_EQ(RowOf(platform::Video(), 10), Padded("")) << "the line end comes first";
  EXPECT_EQ(RowOf(platform::Video(), 11), Padded("File error 3. Path not found"));
  EXPECT_EQ(platform::AttrAt(11, 1), 0x1E);
}

TEST_F(FileErrorsTest, NoFailureShowsNothingAndDoesNotWait) {
  session::Checked(platform::FileResult<>{});
  // On success Checked passes the value through, so calls can be nested in it.
  EXPECT_EQ(session::Checked(platform::FileResult<int>{7}), 7);
  // A report starts on a new line, so from the top row it would appear in row 2.
  EXPECT_EQ(RowOf(platform::Video(), 2), Padded(""));
  EXPECT_TRUE(console.delays.empty());
}

// The printer's failures come back to the caller, which reports them and goes on.
TEST_F(FileErrorsTest, PrinterFailureHandsBackNumberAndMessageOnly) {
  platform::Printer printer;
  // Opening the printer counts as a file call, so the same seam reaches it.
  platform::FailFileCallForTesting(1, 159);
  const platform::FileResult<> failed = printer.Open("NUL");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.Problem().number, 159);
  EXPECT_EQ(storage::IoErrorMessage(failed.Problem().number), "Printer out of paper");
  // The seam fails one call only, and the same Printer object can be opened again after the
  // failure.
  EXPECT_TRUE(printer.Open("NUL")) << "the next call starts afresh";
  EXPECT_EQ(RowOf(platform::Video(), 2), Padded(""));
  EXPECT_TRUE(console.delays.empty());
}

TEST_F(FileErrorsTest, DamagedFileIsReportedAsError200) {
  // The number 200 comes from DamagedFile, and its wording from the problem and not from the table
  // of messages.
  EXPECT_EQ(FatalReport([] { session::EndOnFileProblem(platform::DamagedFile("abcl.kv3", "pile 17 in entry 5")); }),
            "File error 200. Damaged file abcl.kv3: pile 17 in entry 5");
}

}  // namespace
}  // namespace storage_test
