// The history log: event lines appended to the user's log, which starts with
// five header lines when it is first written.
#include "storage/history_log.h"

#include <algorithm>
#include <array>

#include "platform/dos_files.h"
#include "screen/text.h"
#include "storage/file_errors.h"

namespace storage {
namespace {

constexpr size_t kLineWidth = 80;

constexpr std::array<std::string_view, 3> kColumnTitles{
    "                                          NUM   NUM    %                        ",
    "  DATE     TIME   SESS  LESSON           CORR   WDS  CORR  NOTES                ",
    "---------- -----  ----  ---------------  ----  ----  ----  ---------------------",
};

void WriteLineChecked(platform::TextFile& file, std::string_view line) {
  file.WriteLine(line);
  CheckFileResult();
}

}  // namespace

std::string InsertAt(std::string line, int column, std::string_view text) {
  // As Pascal's Insert: before column 1 is at column 1, past the end appends.
  const size_t at = column < 1 ? 0 : std::min(static_cast<size_t>(column - 1), line.size());
  line.insert(at, text);
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

void AppendHistory(std::string_view name, std::string_view userName, std::string_view line) {
  const std::string stamp = screen::DateTimeStamp();
  platform::TextFile file;
  if (!platform::FindFile(name)) {
    file.Create(name);
    CheckFileResult();
    for (std::string_view title : kColumnTitles) WriteLineChecked(file, title);
    WriteLineChecked(file, " ");
    WriteLineChecked(file, stamp + " *** Personal file set up for " + std::string(userName) + "***");
  } else {
    file.OpenAppend(name);
    CheckFileResult();
  }
  WriteLineChecked(file, line);
  file.Close();
  CheckFileResult();
}

}  // namespace storage
