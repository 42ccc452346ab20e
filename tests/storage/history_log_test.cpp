// SPDX-License-Identifier: GPL-3.0-or-later
// The history log: its header, appended event lines and the column inserts.
#include "storage/history_log.h"

#include "platform/text/text.h"
#include "session/settings.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

// Append goes through Checked, so a storage failure ends the program here as it would for the
// learner, and the tests can catch it with FatalReport.
class HistoryLogTest : public StorageTest {
 protected:
  // The line appended to the learner's log.
  void Append(std::string_view line) {
    session::Checked(storage::AppendHistory(session.historyFileName, session.userName, line));
  }
};

std::string LogText(const std::string& path) {
  const Bytes bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Each insert pushes the rest to the right, so the columns must be filled from left to right. The
// stamp takes 1 to 16, the session number 17 to 22, and the note starts at 60. In the opposite
// order the note would be pushed by 6 and then by 16, to column 82, and be cut off.
std::string EventLine(std::string_view note) {
  std::string line = storage::InsertAt(std::string(80, ' '), 1, platform::DateTimeStamp());
  line = storage::InsertAt(line, 17, platform::RightJustify6(7));
  return storage::InsertAt(line, 60, note);
}

// The last line holds the fixture's fixed time and user name, which lets the tests compare the
// whole file byte for byte.
const std::string kHeader =
    std::string(40, ' ') + "  NUM   NUM    %                        \r\n" +
    "  DATE     TIME   SESS  LESSON          " + " CORR   WDS  CORR  NOTES                \r\n" +
    "---------- -----  ----  --------------- " + " ----  ----  ----  ---------------------\r\n" +
    " \r\n" +
    "06/21/1991 14:05 *** Personal file set up for abc***\r\n";

TEST(InsertAtTest, InsertsPushRightAndAreCutTo80) {
  const std::string blank(80, ' ');
  const std::string line = storage::InsertAt(blank, 17, platform::RightJustify6(7));
  EXPECT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(16, 6), "     7") << "session 7 fills columns 17 to 22";
  // Columns count from 1. Column 0 acts like 1, and a column past the end adds the text directly,
  // without blanks to fill the gap.
  EXPECT_EQ(storage::InsertAt("abc", 2, "XY"), "aXYbc");
  EXPECT_EQ(storage::InsertAt("abc", 9, "XY"), "abcXY") << "past the end appends";
  EXPECT_EQ(storage::InsertAt("abc", 0, "XY"), "XYabc");
  // With 78 blanks in front, only 2 of the 80 places are left for the note.
  EXPECT_EQ(storage::InsertAt(blank, 79, "Recognition"), std::string(78, ' ') + "Re");
}

TEST_F(HistoryLogTest, FirstEventCreatesTheLogWithItsHeader) {
  // The first append finds no log and writes header and event; the second finds one and adds only
  // its line.
  Append(EventLine("Lessons started"));
  Append(EventLine("Error Practice done"));
  const std::string expected = kHeader + EventLine("Lessons started") + "\r\n" + EventLine("Error Practice done") + "\r\n";
  EXPECT_EQ(LogText("abch.kv3"), expected);
  EXPECT_EQ(EventLine("x").substr(0, 22), "06/21/1991 14:05     7");
}

TEST_F(HistoryLogTest, NothingIsWrittenWhileTheLogIsOff) {
  session.header.HistoryOn = 0;
  // The switch is checked in the session's function. The storage function used by Append knows
  // nothing of it and would write regardless.
  session::AppendHistory(session, EventLine("Lessons started"));
  EXPECT_FALSE(Exists("abch.kv3"));
  session.header.HistoryOn = 1;
  session::AppendHistory(session, EventLine("Recall     "));
  EXPECT_EQ(LogText("abch.kv3"), kHeader + EventLine("Recall     ") + "\r\n");
}

TEST_F(HistoryLogTest, DeletedLogStartsAgainWithTheHeader) {
  Append(EventLine("one"));
  // Whether the header is needed is decided anew at each append, from the file's presence, and not
  // remembered from the first.
  std::filesystem::remove("abch.kv3");
  Append(EventLine("two"));
  EXPECT_EQ(LogText("abch.kv3"), kHeader + EventLine("two") + "\r\n");
}

TEST_F(HistoryLogTest, UserWithoutNameAndLogOnADrive) {
  std::filesystem::create_directory("b");
  setenv("KELVARON_DRIVE_B", (folder() / "b").c_str(), 1);
  // An empty name leaves nothing between "for " and the stars; the header is still written.
  session.userName = "";
  session.historyFileName = "b:nonameh.kv3";
  Append("x");
  const std::string log = LogText("b/nonameh.kv3");
  EXPECT_NE(log.find("\r\n06/21/1991 14:05 *** Personal file set up for ***\r\nx\r\n"), std::string::npos) << log;
  Append("y");
  EXPECT_EQ(LogText("b/nonameh.kv3"), log + "y\r\n") << "found on its drive, so appended";
}

TEST_F(HistoryLogTest, WriteFailuresEndTheProgram) {
  Append("first");
  // The whole append is one counted call, so its failure leaves the log exactly as it was, with no
  // part of the line.
  platform::FailFileCallForTesting(1, 101);  // the append
  EXPECT_EQ(FatalReport([&] { Append("second"); }), "File error 101. Disk write error - disk full");
  EXPECT_EQ(LogText("abch.kv3"), kHeader + "first\r\n");

  // Without the log the next append takes the creating path, where again the first call is the one
  // to fail, and no empty log may remain.
  std::filesystem::remove("abch.kv3");
  platform::FailFileCallForTesting(1, 150);  // create
  EXPECT_EQ(FatalReport([&] { Append("third"); }), "File error 150. Disk is write protected");
  EXPECT_FALSE(Exists("abch.kv3"));
}

}  // namespace
}  // namespace storage_test
