// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the lesson file's backup.
#include "storage/lesson_backup.h"

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "storage/lesson_file_check.h"

namespace storage {
namespace {

// Derives the names of files kept beside the lesson file and saves the backup there.
// KeepLessonBackup reads and checks the lesson file, then hands those same bytes to SaveWholeFile
// under the name from BackupName.
constexpr std::string_view kLessonExtension = ".kv3";
constexpr std::string_view kBackupExtension = ".bak";

}  // namespace

std::string BesideLessonFile(std::string_view lessonFileName, std::string_view extension) {
  std::string name(lessonFileName);
  // The length test keeps the subtraction from wrapping on a name shorter than the extension. A
  // name without the extension is only added to: "annal" gives "annal.bak".
  if (name.size() >= kLessonExtension.size() &&
      platform::SameDosName(std::string_view(name).substr(name.size() - kLessonExtension.size()), kLessonExtension))
    name.resize(name.size() - kLessonExtension.size());
  return name + std::string(extension);
}

std::string BackupName(std::string_view lessonFileName) { return BesideLessonFile(lessonFileName, kBackupExtension); }

platform::FileResult<> SaveWholeFile(std::string_view dosName, std::span<const uint8_t> bytes) {
  return platform::WriteWholeDosFile(dosName, bytes);
}

platform::FileResult<> KeepLessonBackup(std::string_view lessonFileName) {
  const platform::FileResult<std::vector<uint8_t>> lesson = ReadSoundLessonFile(lessonFileName);
  // Leaving here keeps the existing backup untouched.
  if (!lesson) return lesson.Problem();
  return SaveWholeFile(BackupName(lessonFileName), *lesson);
}

}  // namespace storage
