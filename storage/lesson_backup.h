// SPDX-License-Identifier: GPL-3.0-or-later
// The way back from a bad session: the lesson file as it was when the lesson menu
// was last entered is kept beside it as NAMEl.bak.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/file_result_fwd.h"

namespace storage {

// The name of a file beside the lesson file: the same drive, folder and name
// with `extension` (".bak") in place of ".kv3" in any letter case.
std::string BesideLessonFile(std::string_view lessonFileName, std::string_view extension);

// "b:annal.kv3" -> "b:annal.bak": same drive and folder, same name.
std::string BackupName(std::string_view lessonFileName);

// Copies the lesson file to its backup, saved whole, once the lesson file has
// passed the whole-file check: a damaged lesson file (problem number 200)
// never replaces the backup, which is what would put the learner's work back.
platform::FileResult<> KeepLessonBackup(std::string_view lessonFileName);

// Saves `bytes` whole as the file a DOS name names (a backup, or a backup put back).
platform::FileResult<> SaveWholeFile(std::string_view dosName, std::span<const uint8_t> bytes);

}  // namespace storage
