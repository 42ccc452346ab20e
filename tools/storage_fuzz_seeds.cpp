// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of fuzz/storage_files_fuzz.cpp into a folder (by
// default fuzz/seeds/storage_files_fuzz) from the lesson and word file images
// the tests build: a fresh learner, a learner with words in every pile, one
// of 200 words and a damaged one, each in the target's input form (two bytes
// that place the split, the lesson pile, the lesson number, the lesson file,
// the word file).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/lesson_records.h"
#include "tests/support/file_images.h"

namespace {

using storage_test::Bytes;

std::vector<storage::WordRecord> Words(int n) {
  std::vector<storage::WordRecord> words;
  for (int w = 1; w <= n; ++w) {
    storage::WordRecord word;
    word.Foreign = "ostr" + std::to_string(w);
    word.English = "word " + std::to_string(w);
    word.WordClass = "noun";
    word.Clue = "clue";
    word.Definition1 = "a word of the test vocabulary";
    word.Tag = "tt";
    words.push_back(word);
  }
  return words;
}

storage::LessonFileHeader Header(int sessionType, int session) {
  storage::LessonFileHeader h;
  h.SessionType = static_cast<uint8_t>(sessionType);
  h.Session = static_cast<int16_t>(session);
  h.TotalSessions = static_cast<int16_t>(session);
  h.LanguageName = "Ostrel";
  h.NewWordsPerLesson = 20;
  return h;
}

// The target's input: the lesson file must end where the two first bytes say.
Bytes Seed(const Bytes& lessonFile, const Bytes& wordFile, int pile, int lessonNumber) {
  const size_t split = lessonFile.size();
  Bytes seed{static_cast<uint8_t>(split / 64), static_cast<uint8_t>(split % 64 / 8), static_cast<uint8_t>(pile),
             static_cast<uint8_t>(lessonNumber)};
  seed.insert(seed.end(), lessonFile.begin(), lessonFile.end());
  seed.insert(seed.end(), wordFile.begin(), wordFile.end());
  return seed;
}

Bytes Learner(int words, int sessionType, int session, bool spread) {
  std::vector<storage::PileEntry> entries;
  for (int w = 1; w <= words; ++w)
    entries.push_back(storage_test::Entry(w, spread ? 1 + (w - 1) % 14 : 13, spread ? 1 + w % 5 : 1 + (w - 1) / 20));
  storage::LessonFileHeader h = Header(sessionType, session);
  for (const storage::PileEntry& e : entries) ++h.PileCount[static_cast<size_t>(e.Pile)];
  return storage_test::LessonFileImage(h, entries);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "fuzz/seeds/storage_files_fuzz";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const storage::WordFileHeader words40{"Ostrel", 40, "seed vocabulary"};
  const Bytes vocabulary40 = storage_test::WordFileImage(words40, Words(40));
  Bytes damaged = Learner(40, 2, 5, true);
  damaged[storage_test::EntryFileOffset(5)] = 17;  // pile 17 in entry 5
  const struct {
    const char* name;
    Bytes seed;
  } seeds[] = {
      {"new-learner", Seed(Learner(40, 1, 1, false), vocabulary40, 13, 1)},
      {"every-pile", Seed(Learner(40, 2, 5, true), vocabulary40, 9, 5)},
      {"two-hundred-words",
       Seed(Learner(200, 3, 7, true), storage_test::WordFileImage({"Ostrel", 200, "seed vocabulary"}, Words(200)), 1, 7)},
      {"damaged-entry", Seed(damaged, vocabulary40, 13, 1)},
  };
  for (const auto& s : seeds) storage_test::WriteFileBytes(folder / s.name, s.seed);
  std::printf("%zu seeds written to %s\n", std::size(seeds), folder.c_str());
  return 0;
}
