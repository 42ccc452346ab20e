// The trainer's file-error texts for the command-line reports.
#include "report/file_problem.h"

#include "platform/cp437.h"
#include "storage/file_errors.h"

namespace report {

FileProblem IoProblem(std::string_view fileName, int number) {
  return {number, std::string(storage::IoErrorMessage(number)), std::string(fileName)};
}

FileProblem DamagedFile(std::string_view fileName, std::string_view what) {
  std::string message = "Damaged file ";
  message += fileName;
  message += ": ";
  message += what;
  return {kDamagedFileNumber, message, std::string(fileName)};
}

std::string ProblemLine(const FileProblem& problem) {
  std::string line;
  // The damaged-file message names its file already.
  if (problem.number != kDamagedFileNumber) line = problem.fileName + ": ";
  line += "File error " + std::to_string(problem.number) + ". " + problem.message;
  return platform::Cp437ToUtf8(line);
}

}  // namespace report
