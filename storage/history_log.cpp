// SPDX-License-Identifier: GPL-3.0-or-later
// The history log: event lines appended to the user's log, which starts with
// five header lines when it is first written.
#include "storage/history_log.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "platform/text/text.h"

namespace storage {
namespace {

constexpr size_t kLineWidth = 80;

constexpr std::array<std::string_view, 3> kColumnTitles{
    "                                          NUM   NUM    %                        ",
    "  DATE     TIME   SESS  LESSON           CORR   WDS  CORR  NOTES                ",
    "---------- -----  ----  ---------------  ----  ----  ----  ---------------------",
};

}  // namespace

std::string InsertAt(std::string line, int column, std::string_view text) {
  // As Pascal's Insert: before column 1 is at column 1, past the end appends.
  const size_t at = column < 1 ? 0 : std::min(static_cast<size_t>(column - 1), line.size());
  line.insert(at, text);
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

platform::FileResult<> AppendHistory(std::string_view name, std::string_view userName, std::string_view line,
                                     HistoryFailureHold* hold) {
  std::string text;
  const bool isNew = !platform::FindFile(name);
  if (isNew) {
    for (std::string_view title : kColumnTitles) text.append(title).append("\r\n");
    text += " \r\n";
    text += platform::DateTimeStamp() + " *** Personal file set up for " + std::string(userName) + "***\r\n";
  }
  text.append(line).append("\r\n");
  platform::FileResult<> written =
      isNew ? platform::CreateTextFileWhole(name, text) : platform::AppendTextWhole(name, text);
  if (!written && hold != nullptr && hold->holding) {
    if (!hold->held) hold->held = written.Problem();
    return {};
  }
  return written;
}

}  // namespace storage
