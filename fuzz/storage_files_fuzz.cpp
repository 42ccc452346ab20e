// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: lesson and word files of arbitrary bytes go through every
// storage reader; each ends with its value or a problem, never outside its records.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/random.h"
#include "platform/console/console.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_result.h"
#include "storage/build_lesson_file.h"
#include "storage/lesson_file.h"
#include "storage/lesson_loading.h"
#include "storage/word_file.h"
#include "storage/word_record.h"
#include "tests/support/file_images.h"

namespace {

platform::MemoryConsole console;
std::filesystem::path scratchFolder;
// The folder the fuzzer was started in: its logs, its corpus and the relative
// path by which -jobs starts its workers stay valid there.
int startFolder = -1;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
}

// A step's problem ends the step, as it would end the trainer.
template <class Step>
void Run(Step step) {
  const platform::FileResult<> ignored = step();
  (void)ignored;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/kelvaron-storage-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  startFolder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (startFolder < 0) std::abort();
  scratchFolder = folder;
  std::atexit(RemoveScratchFolder);
  platform::InstallBackend(console);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  if (chdir(scratchFolder.c_str()) != 0) std::abort();
  // The first two bytes split the rest into the lesson file and the word file;
  // the next two pick the lesson pile and lesson number.
  const size_t split = std::min<size_t>(size - 4, static_cast<size_t>(data[0]) * 64 + data[1] * 8);
  const int pile = data[2] % 16;
  const int lessonNumber = data[3] % 8;
  const uint8_t* rest = data + 4;
  storage_test::WriteFileBytes("fuzzl.kv3", std::span(rest, split));
  storage_test::WriteFileBytes(storage::kWordFileName, std::span(rest + split, size - 4 - split));
  console.delays.clear();
  platform::ClearScreen();
  const std::string lessonFile = "fuzzl.kv3";
  storage::LessonFileHeader header;
  model::RandomGenerator random{1};
  std::vector<storage::LessonWord> words(storage::kMaxLessonWords);
  auto first = [&](int count) { return std::span<storage::LessonWord>(words).first(static_cast<size_t>(count)); };
  using platform::FileResult;
  Run([&]() -> FileResult<> {
    FileResult<storage::LessonFileHeader> read = storage::ReadSettings(lessonFile);
    if (!read) return read.Problem();
    header = *read;
    return {};
  });
  Run([&]() -> FileResult<> {
    if (FileResult<int> earliest = storage::EarliestGroupInPile(lessonFile, header, 13); !earliest)
      return earliest.Problem();
    return {};
  });
  Run([&]() -> FileResult<> {
    std::string flags(2000, '0');
    if (FileResult<int> marked = storage::MarkPileWords(lessonFile, header, 0, 0, flags); !marked)
      return marked.Problem();
    return {};
  });
  Run([&]() -> FileResult<> {
    const std::vector<int16_t> list{1, 2, 3, static_cast<int16_t>(lessonNumber * 300)};
    const FileResult<int> count = storage::LoadPageEntries(lessonFile, header, list, 4, 1, 4, words);
    if (!count) return count.Problem();
    return storage::LoadWordRecords(first(*count));
  });
  Run([&] { return storage::RecountPiles(lessonFile, header); });
  Run([&]() -> FileResult<> {
    const FileResult<int> count = storage::LoadLessonWords(lessonFile, header, pile, lessonNumber, random, words);
    if (!count) return count.Problem();
    if (FileResult<> saved = storage::SaveLessonWords(lessonFile, first(*count)); !saved) return saved;
    return storage::SaveLessonResults(lessonFile, header, first(*count));
  });
  Run([&] { return storage::WriteSettings(lessonFile, header); });
  Run([&] { return storage::ReleaseErrorPiles(lessonFile, header); });
  Run([&] { return storage::BuildLessonFile(lessonFile, 7); });
  if (fchdir(startFolder) != 0) std::abort();
  return 0;
}
