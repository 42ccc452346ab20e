// Lesson history lines on the 80-column blank line.
#include "lessons/history_lines.h"

#include "app/program_state.h"
#include "screen/text.h"
#include "storage/history_log.h"
#include "storage/lesson_file.h"

namespace lessons {

std::string DatedHistoryLine(std::initializer_list<HistoryField> fields) {
  std::string line = storage::InsertAt(app::blankLine, 1, screen::DateTimeStamp());
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

std::string SessionHistoryLine(std::initializer_list<HistoryField> fields) {
  std::string line = DatedHistoryLine({{17, screen::RightJustify6(storage::lessonHeader.Session)}});
  for (const HistoryField& field : fields) line = storage::InsertAt(line, field.column, field.text);
  return line;
}

}  // namespace lessons
