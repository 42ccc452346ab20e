// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the built kelvaron-vocab on temporary folders and reads back what it left there.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/bytes.h"
#include "storage/index_entry.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace vocab_test {

inline const std::string kTool = KELVARON_BUILD_DIR "/kelvaron-vocab";
inline const std::string kSample = KELVARON_SOURCE_DIR "/data/ostrel.tsv";

// A fresh folder, removed with everything in it at the end of the test.
class TempDir : public storage_test::ScratchFolder {
 public:
  TempDir() { EXPECT_TRUE(Make("kv-vocab")) << "no scratch folder"; }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Every file of a folder with its contents, to show that a refused run wrote nothing.
inline std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool with args; standard input from inputFile (or /dev/null), in the folder workDir if given.
inline RunResult RunTool(const std::vector<std::string>& args, const std::string& inputFile = "",
                         const std::string& workDir = "") {
  TempDir capture;
  const std::string outPath = capture / "out", errPath = capture / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  std::vector<std::string> argStrings{kTool};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  RunResult result;
  pid_t pid = 0;
  if (posix_spawn(&pid, kTool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

// Writes source as words.tsv in dir and builds it there.
inline RunResult BuildText(const TempDir& dir, const std::string& source, std::vector<std::string> extra = {}) {
  WriteFile(dir / "words.tsv", source);
  std::vector<std::string> args{"build", dir / "words.tsv", "--dir", dir.path()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTool(args);
}

// The records of a built word data file, by its header's word count.
inline std::vector<storage::WordRecord> ReadWords(const std::string& path) { return storage_test::StoredWords(path); }

// The first count entries of an index file.
inline std::vector<storage::IndexEntry> ReadIndex(const std::string& path, size_t count) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  std::vector<storage::IndexEntry> entries;
  for (size_t k = 0; k < count; ++k) {
    const size_t at = (k / 22) * storage::kBlockSize + (k % 22) * storage::kIndexEntrySize;
    if (at + storage::kIndexEntrySize > bytes.size()) break;
    entries.push_back(storage::DecodeIndexEntry(std::span(bytes).subspan(at, storage::kIndexEntrySize)));
  }
  return entries;
}

// The header lines the export writes for a vocabulary built without --language and --description.
inline const std::string kExportHeader = "#language:Ostrel\n#description:Ostrel words for the Kelvaron trainer\n";

// An export's word lines, without the header lines before them.
inline std::string WordLines(const std::string& exported) {
  size_t start = 0;
  while (exported.compare(start, 1, "#") == 0) start = exported.find('\n', start) + 1;
  return exported.substr(start);
}

// n words "w1".."wn" with English "e1".."en".
inline std::string NumberedWords(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text.append("w").append(std::to_string(i)).append("\t\te").append(std::to_string(i)).append("\n");
  return text;
}

}  // namespace vocab_test
