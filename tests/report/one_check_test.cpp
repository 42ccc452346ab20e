// SPDX-License-Identifier: GPL-3.0-or-later
// One check of a lesson file: the trainer's sign-in check, the backup kept at
// the Lesson Menu, --report and --undo accept and refuse the same files.
#include <unistd.h>

#include <functional>
#include <sstream>

#include "learner_fixture.h"
#include "platform/files/file_result.h"
#include "report/report_command.h"
#include "report/undo_session.h"
#include "storage/lesson_backup.h"
#include "storage/lesson_file_check.h"

namespace report_test {
namespace {

using storage_test::Bytes;

class OneCheckTest : public LearnerTest {};

TEST_F(OneCheckTest, TheTrainerTheBackupTheReportAndTheUndoJudgeAFileAlike) {
  struct Case {
    const char* what;
    std::function<void()> shape;
    bool sound;
  };
  const auto append = [](size_t n) {
    Bytes bytes = storage_test::ReadFileBytes("annal.kv3");
    bytes.resize(bytes.size() + n, 0);
    storage_test::WriteFileBytes("annal.kv3", bytes);
  };
  const Case cases[] = {
      {"as the trainer writes it", [] {}, true},
      // A recount sets the block count: a block of zeros after the entries is no damage to any.
      {"a block of zeros appended", [&] { append(512); }, true},
      {"part of a block appended", [&] { append(1); }, false},
      {"a sparse pad past the largest lesson file", [] { ASSERT_EQ(truncate("annal.kv3", int64_t{32768} * 512), 0); }, false},
      {"a word number twice",
       [] {
         std::vector<storage::PileEntry> entries = Entries();
         entries[1].WordNumber = 1;
         storage_test::WriteLessonFile("annal.kv3", Header(), entries);
       },
       false},
      {"a gap before a used entry",
       [] {
         std::vector<storage::PileEntry> entries = Entries();
         entries[1].WordNumber = 0;
         storage_test::WriteLessonFile("annal.kv3", Header(), entries);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLearner();
    c.shape();
    const bool trainer = static_cast<bool>(storage::ReadSoundLessonFile("annal.kv3"));
    std::ostringstream out, err;
    const bool reported = report::PrintReport(Names(), "anna", report::ReportFormat::Text, report::ChartGlyphs::Ascii,
                                              out, err) == 0;
    const bool backedUp = static_cast<bool>(storage::KeepLessonBackup("annal.kv3"));
    // The backup, once kept, is put back by --undo (the lesson file is the same, so nothing is asked).
    std::istringstream in("y\n");
    const bool undone = backedUp && report::UndoLastSession("annal.kv3", in, out, err) == 0;
    EXPECT_EQ(trainer, c.sound);
    EXPECT_EQ(reported, c.sound) << err.str();
    EXPECT_EQ(backedUp, c.sound);
    EXPECT_EQ(undone, c.sound) << err.str();
    std::filesystem::remove("annal.bak");
  }
}

}  // namespace
}  // namespace report_test
