// What went wrong with a learner's file, in the words the trainer uses for it:
// "File error N. message", or the damaged-file form of number 200.
#pragma once

#include <string>
#include <string_view>

namespace report {

inline constexpr int kDamagedFileNumber = 200;

struct FileProblem {
  int number = 0;
  std::string message;  // without "File error N. "
  std::string fileName;  // the DOS name it concerns
};

// A failed file call: the trainer's message of its result number.
FileProblem IoProblem(std::string_view fileName, int number);
// Contents out of range: "Damaged file annal.kv3: pile 17 in entry 5".
FileProblem DamagedFile(std::string_view fileName, std::string_view what);

// The one line for standard error (UTF-8, without the line end):
// "annal.kv3: File error 2. File not found".
std::string ProblemLine(const FileProblem& problem);

}  // namespace report
