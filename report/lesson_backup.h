// The way back from a bad session: the lesson file as it was when the lesson menu
// was last entered is kept beside it as NAMEl.bak, and can be put back.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace report {

// "b:annal.kv3" -> "b:annal.bak": same drive and folder, same name.
std::string BackupName(std::string_view lessonFileName);

// What keeping the backup came to: `error` 0 when kept; the result number of a
// failed file call; or kDamagedFileNumber with `damage` saying what is wrong
// with the lesson file ("word number 4 twice").
struct BackupKept {
  int error = 0;
  std::string damage;
};

// Copies the lesson file to its backup, saved whole, once the lesson file has
// passed the whole-file check: a damaged lesson file never replaces the backup,
// which is what would put the learner's work back.
BackupKept KeepLessonBackup(std::string_view lessonFileName);

// Tells which session the backup returns to, asks on `in` for a y/N answer and
// on "y" saves the backup whole as the lesson file. A backup that fails the
// whole-file check is said to be damaged and is not offered. Returns the exit
// status: 0 when put back or declined, 1 when there is no sound backup or a file
// fails.
int UndoLastSession(std::string_view lessonFileName, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace report
