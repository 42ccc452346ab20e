// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the taught language's name from the word data file's header, quietly.
#include "storage/language_name.h"

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/text/text.h"
#include "storage/block_io.h"
#include "storage/word_record.h"

namespace storage {

std::string VocabularyLanguageName() {
  const std::string builtIn(kLanguageDisplayName);
  if (!platform::FindFile(kWordFileName)) return builtIn;
  platform::BlockFile file;
  Block block{};
  // Any failure here only means the name is not known yet; the first lesson reports it.
  if (!file.Open(kWordFileName) || !ReadBlockAt(file, 0, block) || !file.Close()) return builtIn;
  const std::string name = platform::TrimLeading(platform::TrimTrailing(DecodeWordFileHeader(block).LanguageName));
  return name.empty() ? builtIn : name;
}

}  // namespace storage
