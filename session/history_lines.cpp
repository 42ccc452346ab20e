// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson history lines on the 80-column blank line.
#include "session/history_lines.h"

#include "platform/text/text.h"
#include "storage/history_log.h"

namespace session {
namespace {

// Puts text fields at given columns into a copy of one constant line of 80 blanks. HistoryLine
// starts from the bare blanks, while SessionHistoryLine has DatedHistoryLine put in the stamp and
// the session number before it adds its own fields. Each field goes into the result of the one
// before, so their order counts.
const std::string kBlankLine(80, ' ');

}  // namespace

std::string HistoryLine(std::initializer_list<HistoryField> fields) {
  std::string line = kBlankLine;
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

std::string DatedHistoryLine(std::initializer_list<HistoryField> fields) {
  std::string line = storage::InsertAt(kBlankLine, 1, platform::DateTimeStamp());
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

std::string SessionHistoryLine(int16_t session, std::initializer_list<HistoryField> fields) {
  // An int16_t needs at most six characters ("-32768"), so from column 17 the number ends in
  // column 17 + 6 - 1 = 22.
  std::string line = DatedHistoryLine({{17, platform::RightJustify6(session)}});
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

}  // namespace session
