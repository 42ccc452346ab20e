// Lesson history lines on the 80-column blank line.
#include "lessons/history_lines.h"

#include "screen/text.h"
#include "storage/history_log.h"

namespace lessons {
namespace {

// Builds history lines by inserting fields at given columns of a blank line. A session line starts
// from a dated line, and that from the blank one, so the caller's fields go in last, in list
// order.
const std::string kBlankLine(80, ' ');

}  // namespace

std::string HistoryLine(std::initializer_list<HistoryField> fields) {
  std::string line = kBlankLine;
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

std::string DatedHistoryLine(std::initializer_list<HistoryField> fields) {
  std::string line = storage::InsertAt(kBlankLine, 1, screen::DateTimeStamp());
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

// The session number takes column 17, so the caller's fields belong to the right of it.
std::string SessionHistoryLine(int16_t session, std::initializer_list<HistoryField> fields) {
  std::string line = DatedHistoryLine({{17, screen::RightJustify6(session)}});
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

}  // namespace lessons
