// Reading the taught language's name from the word data file's header, quietly.
#include "storage/language_name.h"

#include "platform/dos_files.h"
#include "platform/text.h"
#include "storage/checked_file.h"
#include "storage/word_record.h"

namespace storage {

std::string VocabularyLanguageName() {
  const std::string builtIn(kLanguageDisplayName);
  if (!platform::FindFile(kWordFileName)) return builtIn;
  platform::BlockFile file;
  Block block{};
  file.Open(kWordFileName);
  file.Seek(0);
  file.Read(block);
  file.Close();
  // A failure leaves its result pending; it is taken here so that it is not
  // reported by the next, unrelated file call.
  if (platform::TakeIoResult() != 0) return builtIn;
  const std::string name = platform::TrimLeading(platform::TrimTrailing(DecodeWordFileHeader(block).LanguageName));
  return name.empty() ? builtIn : name;
}

}  // namespace storage
