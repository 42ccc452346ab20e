// The way back from a bad session: the lesson file as it was when the lesson menu
// was last entered is kept beside it as NAMEl.bak.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace storage {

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

// Saves `bytes` whole as the file a DOS name names (a backup, or a backup put
// back); 0 or the result number of the failed file call.
int SaveWholeFile(std::string_view dosName, std::span<const uint8_t> bytes);

}  // namespace storage
