// The history log (user name + "h.kv3"): dated 80-column event lines, appended to.
#pragma once

#include <string>
#include <string_view>

namespace storage {

// Appends the finished line when HistoryOn; creates the file with its five
// header lines first when it does not exist. The file is born whole and each
// line lands whole or not at all.
void AppendHistory(std::string_view line);

// While one is alive, a failure to write the history log is held instead of
// ending the program at once, and Report shows it: a lesson holds it over its
// drill and the save of its results, so a full disk costs the log line, never
// the lesson. Holds do not nest; only the first failure is kept.
class HistoryFailureHold {
 public:
  HistoryFailureHold();
  ~HistoryFailureHold();
  HistoryFailureHold(const HistoryFailureHold&) = delete;
  HistoryFailureHold& operator=(const HistoryFailureHold&) = delete;

  // Shows a held failure as every file error is shown (ending the program); none: nothing.
  void Report();
  void Hold(int number);

 private:
  int number_ = 0;
};

// Builds event lines: a copy of 80 blanks into which texts are inserted at
// 1-based columns (pushing the rest right), then cut back to 80.
std::string InsertAt(std::string line, int column, std::string_view text);

}  // namespace storage
