// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a flat learners' home into its courses, by rename alone.
#include "app/flat_home.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/course_choice.h"
#include "platform/files/dos_files.h"
#include "platform/files/whole_file.h"
#include "platform/text/text.h"
#include "storage/course.h"
#include "storage/word_record.h"

namespace app {
namespace {

// The names told already, kept in the home so that each is told once.
constexpr std::string_view kToldListName = ".kelvaron-left";

// The learner's file kinds, by the end of their names (in lower case).
constexpr std::array<std::string_view, 4> kLearnerEnds{"l.kv3", "h.kv3", "l.bak", "l.lck"};

// The cast to unsigned char matters: std::tolower is undefined for a negative value, which a byte
// above 127 becomes where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(std::string_view text) { return platform::TrimTrailing(platform::TrimLeading(text)); }

// The learner a file of the home belongs to ("anna" for "ANNAl.kv3"), in lower
// case; empty for any other file.
std::string LearnerOf(const std::string& name) {
  const std::string lower = Lower(name);
  // Names starting with a dot are passed over, which also keeps the list of told names from being
  // taken for a learner's file.
  if (lower.empty() || lower[0] == '.') return {};
  for (const std::string_view end : kLearnerEnds) {
    // A name that is nothing but an ending, such as "l.kv3", has no learner in front of it and is
    // passed over.
    if (!lower.ends_with(end) || lower.size() == end.size()) continue;
    const std::string stem = lower.substr(0, lower.size() - end.size());
    size_t characters = 0;
    // Counts characters of UTF-8, not bytes: continuation bytes (10xxxxxx) are skipped, so "zoë"
    // counts 3 although it takes 4 bytes. A stem of more than 7 characters belongs to no learner.
    for (const char c : stem) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters <= 7 ? stem : std::string();
  }
  return {};
}

bool IsRegularFile(const std::string& path) {
  // lstat does not follow a symbolic link, so a link is not a regular file here and stays out of
  // the move.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whether a trainer holds the learner's lock now.
bool InUse(const std::string& lockPath) {
  // O_NONBLOCK keeps the open from waiting if the name turns out to be a pipe. A lock file that
  // cannot be opened counts as not in use.
  const int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  // Tries the lock without waiting: EWOULDBLOCK means another open file holds it. If the try
  // succeeds, the close below gives the lock up again at once.
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

// A rename that never replaces a file: where the file system cannot refuse a
// replacement itself, a second name is made and the first removed.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only "flag not supported" (EINVAL) and "no such call" (ENOSYS) lead to the second way. Any
  // other error, such as EEXIST for a name already taken, is final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link fails when the new name exists, so this way replaces nothing either. The old name goes
  // only after the new one stands, so the file has a name throughout.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  return unlink(from.c_str()) == 0;
}

// One name a line; a missing list reads as an empty set, as if nothing had been told.
std::set<std::string> ReadTold(const std::string& home) {
  std::set<std::string> told;
  std::ifstream in(home + "/" + std::string(kToldListName));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) told.insert(line);
  return told;
}

// The result of the write is dropped on purpose: the list only decides whether a line is told
// again, so a failure must not stop the start.
void WriteTold(const std::string& home, const std::set<std::string>& told) {
  std::string text;
  for (const std::string& name : told) text += name + "\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  (void)platform::WriteWholeFile(home + "/" + std::string(kToldListName), {bytes, text.size()});
}

std::string NameList(const std::vector<std::string>& names) {
  std::string text;
  for (size_t k = 0; k < names.size(); ++k) text += (k == 0 ? "" : ", ") + names[k];
  return text;
}

// The target a learner's lesson data was made for; `why` says why none is.
const MoveTarget* TargetOf(const storage::LessonFileHeader& lesson, std::span<const MoveTarget> targets,
                           std::string& why) {
  // A lesson file of 400 words fits a vocabulary of 412 in the same language, but not one of 380.
  // A single fit wins whatever its description; with several, exactly one must share the lesson
  // file's description. The pointer returned points into `targets`, and `why` is set only when it
  // is null.
  std::vector<const MoveTarget*> fits;
  std::vector<const MoveTarget*> described;
  for (const MoveTarget& target : targets) {
    const std::optional<storage::WordFileHeader> words = storage::VocabularyHeaderIn(target.vocabularyFolder);
    if (!words || Trimmed(words->LanguageName) != Trimmed(lesson.LanguageName) || words->WordCount < lesson.TotalWords)
      continue;
    fits.push_back(&target);
    if (Trimmed(words->Description) == Trimmed(lesson.Description)) described.push_back(&target);
  }
  if (fits.size() == 1) return fits.front();
  if (described.size() == 1) return described.front();
  why = fits.empty() ? "made for none of the vocabularies of this start"
                     : "made for more than one vocabulary of this start";
  return nullptr;
}

}  // namespace

FlatHomeMove MoveFlatHome(const std::string& home, std::span<const MoveTarget> targets) {
  FlatHomeMove move;
  // A home that is itself a vocabulary's folder keeps that vocabulary's learners.
  if (platform::FolderHoldsFile(home, storage::kWordFileName)) return move;
  // Each learner's files, as they are spelt, by the learner's name in lower case.
  std::map<std::string, std::vector<std::string>> learners;
  {
    // The folder is read to its end and closed before anything is renamed, so the moves cannot
    // disturb the listing.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(home.c_str()), closedir);
    if (!dir) return move;
    while (const dirent* entry = readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (const std::string learner = LearnerOf(name); !learner.empty() && IsRegularFile(home + "/" + name))
        learners[learner].push_back(name);
    }
  }
  if (learners.empty()) return move;
  const std::set<std::string> toldBefore = ReadTold(home);
  std::set<std::string> toldNow;
  for (auto& [learner, files] : learners) {
    // Sorting makes the messages, and the file picked below when two spellings share an ending,
    // independent of the order the folder gives.
    std::sort(files.begin(), files.end());
    const auto fileEndingIn = [&](std::string_view end) -> std::string {
      for (const std::string& file : files)
        if (Lower(file).ends_with(end)) return home + "/" + file;
      return {};
    };
    std::string why;
    const MoveTarget* target = nullptr;
    std::string lessonData = fileEndingIn("l.kv3");
    // The backup stands in only for a lesson file that is missing; one that is there but cannot be
    // read keeps the learner here.
    if (lessonData.empty()) lessonData = fileEndingIn("l.bak");
    const std::optional<storage::LessonFileHeader> header =
        lessonData.empty() ? std::nullopt : storage::LessonHeaderAt(lessonData);
    if (!header) why = lessonData.empty() ? "no lesson file tells its course" : "its lesson file cannot be read";
    else target = TargetOf(*header, targets, why);
    // From here each check can only take the target away, giving the reason in `why`. All of them
    // come before the first rename, so a learner refused has no file moved.
    if (target != nullptr && !fileEndingIn("l.lck").empty() && InUse(fileEndingIn("l.lck"))) {
      why = "in use by a trainer now";
      target = nullptr;
    }
    if (target != nullptr) {
      for (const std::string& file : files) {
        if (platform::FolderHoldsFile(target->courseFolder, file)) {
          why = "course " + target->courseName + " holds " + file + " already";
          target = nullptr;
          // The break is needed, since the next pass would read through the target just cleared.
          break;
        }
      }
    }
    if (target != nullptr) {
      // A vocabulary lying in the course folder itself needs only the folders made; otherwise the
      // course is made with the vocabulary's folder. This waits until the other checks have
      // passed, so a learner they refuse causes no folder to be made.
      const bool ownVocabulary = storage::RealFolder(target->vocabularyFolder) == storage::RealFolder(target->courseFolder);
      const int made = ownVocabulary ? storage::MakePrivateFolders(target->courseFolder)
                                     : storage::MakeCourse(target->courseFolder, storage::RealFolder(target->vocabularyFolder));
      if (made != 0) {
        why = "the folder of course " + target->courseName + " cannot be made";
        target = nullptr;
      }
    }
    if (target == nullptr) {
      // The line is left out only when every file was told before: if "annah.kv3" joins an
      // "annal.kv3" already told, both are named again. The names are noted either way, to keep
      // them on the list.
      bool toldAll = true;
      for (const std::string& file : files) {
        toldNow.insert(file);
        toldAll = toldAll && toldBefore.contains(file);
      }
      if (!toldAll) move.lines.push_back("left " + NameList(files) + " in " + home + ": " + why);
      continue;
    }
    std::vector<std::string> moved;
    std::vector<std::string> stayed;
    for (const std::string& file : files) {
      // Each file is renamed on its own, and a failure does not take back the ones already moved;
      // both groups are reported.
      if (MoveWithoutReplacing(home + "/" + file, target->courseFolder + "/" + file)) moved.push_back(file);
      else stayed.push_back(file);
    }
    if (!moved.empty())
      move.lines.push_back("moved " + NameList(moved) + " into course " + target->courseName + ", " + target->courseFolder);
    if (!stayed.empty()) {
      for (const std::string& file : stayed) toldNow.insert(file);
      move.lines.push_back("left " + NameList(stayed) + " in " + home + ": they could not be moved");
    }
  }
  // The list is built anew from this run's names, so names no longer left behind drop out. It is
  // written only when it differs.
  if (toldNow != toldBefore) WriteTold(home, toldNow);
  return move;
}

void MoveFlatHomeOfThisRun(const std::string& vocabularyOption, std::ostream& err) {
  const CourseFacts facts = FactsOfThisRun("", vocabularyOption);
  if (facts.home.empty()) return;
  std::vector<MoveTarget> targets;
  if (!facts.sampleFolder.empty())
    targets.push_back({std::string(storage::kSampleCourseName),
                       storage::CourseFolder(facts.home, storage::kSampleCourseName), facts.sampleFolder});
  // The option goes before the environment, but only when its folder holds words.
  const std::string named = facts.vocabularyOptionHoldsWords ? facts.vocabularyOption : facts.fromEnvironment;
  // The sample's folder is already a target; adding it twice would make its learners fit two
  // targets.
  if (!named.empty() && named != facts.sampleFolder) {
    MoveTarget target;
    target.vocabularyFolder = named;
    // A course already using this vocabulary is taken as the target; without one, a free name is
    // found, and MoveFlatHome makes the folder once a learner can move there.
    for (const storage::Course& course : facts.courses) {
      if (course.vocabularyFolder == named) {
        target.courseName = course.name;
        target.courseFolder = course.folder;
      }
    }
    if (target.courseName.empty()) {
      target.courseName = storage::FreeCourseName(facts.home, named);
      target.courseFolder = storage::CourseFolder(facts.home, target.courseName);
    }
    targets.push_back(std::move(target));
  }
  for (const std::string& line : MoveFlatHome(facts.home, targets).lines) err << "kelvaron: " << line << '\n';
}

}  // namespace app
