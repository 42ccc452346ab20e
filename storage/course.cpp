// SPDX-License-Identifier: GPL-3.0-or-later
// Finding, naming and making course folders and reading their records.
#include "storage/course.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/files/dos_files.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp437.h"
#include "storage/block_io.h"
#include "storage/word_record.h"

namespace storage {
namespace {

// Locates vocabulary and learner files in folders and manages courses, which are subfolders of one
// home folder. A course either holds the word file itself or has a one-line record with the
// absolute path of the folder that does. CourseAt decides which, and CoursesIn and
// CourseOfVocabulary build on it; MakeCourse writes the record that ReadCourseRecord reads back.
// Lookups report a missing or unreadable item as an empty result, while the making functions
// return 0 or an I/O error number. Nothing is cached, so each call sees the disk as it is then.
constexpr std::string_view kProgramFolder = "kelvaron";
// A record is one path; anything larger is not one of ours.
constexpr size_t kLargestRecord = 4096;

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string LastComponent(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first 512 bytes of the file at `path`, read whole.
std::optional<Block> FirstBlock(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the last path component is a symbolic link, and O_NONBLOCK
  // keeps a named pipe from blocking the open until a writer comes.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  Block block{};
  struct stat info {};
  size_t done = 0;
  // The type is checked on the open descriptor, so it belongs to the very file that is read even
  // if the path is replaced meanwhile.
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    while (done < block.size()) {
      const ssize_t n = read(fd, block.data() + done, block.size() - done);
      // A read may return fewer bytes than asked or be interrupted by a signal; the loop goes on
      // until the block is full, the file ends or a real error comes.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  close(fd);
  // A file shorter than 512 bytes gives no block, so callers never decode a partly filled header.
  if (done < block.size()) return std::nullopt;
  return block;
}

}  // namespace

std::string FileInFolder(const std::string& folder, std::string_view name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return {};
  std::string found;
  while (const dirent* entry = readdir(dir.get())) {
    // An exact spelling wins at once. A name that only SameDosName accepts is remembered, the
    // first one met, and used when the whole folder holds no exact match.
    if (std::string_view(entry->d_name) == name) return folder + "/" + entry->d_name;
    if (found.empty() && platform::SameDosName(entry->d_name, name)) found = entry->d_name;
  }
  return found.empty() ? std::string() : folder + "/" + found;
}

std::vector<std::string> LearnerNamesIn(const std::string& folder) {
  constexpr std::string_view kLessonSuffix = "l.kv3";
  constexpr size_t kLongestUserName = 7;
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::vector<std::string> learners;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return learners;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = lower(entry->d_name);
    // The test is on the lowered name, so "ANNAL.KV3" counts too. Its length 9 less the suffix's 5
    // leaves 4 bytes, "ANNA".
    if (!name.ends_with(kLessonSuffix) || name[0] == '.') continue;
    const size_t userLength = name.size() - kLessonSuffix.size();
    // A name of up to 7 characters, which are UTF-8 bytes on disk.
    size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter is
    // one character towards the limit of 7.
    for (size_t k = 0; k < userLength; ++k) characters += (static_cast<unsigned char>(name[k]) & 0xC0) != 0x80;
    if (userLength == 0 || characters > kLongestUserName) continue;
    // Lowering works byte for byte and keeps the length, so userLength also fits the name as
    // spelled on disk, which is what the list returns.
    learners.emplace_back(entry->d_name, userLength);
  }
  std::sort(learners.begin(), learners.end(),
            [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  return learners;
}

std::optional<WordFileHeader> VocabularyHeaderIn(const std::string& folder) {
  const std::string path = FileInFolder(folder, kWordFileName);
  if (path.empty()) return std::nullopt;
  const std::optional<Block> block = FirstBlock(path);
  if (!block) return std::nullopt;
  return DecodeWordFileHeader(*block);
}

std::optional<LessonFileHeader> LessonHeaderAt(const std::string& path) {
  const std::optional<Block> block = FirstBlock(path);
  if (!block) return std::nullopt;
  return DecodeLessonFileHeader(*block);
}

std::string CoursesHome(const char* xdgDataHome, const char* home) {
  std::string base;
  // A relative XDG_DATA_HOME is treated as unset and HOME is tried next. With HOME "/home/anna"
  // the result is "/home/anna/.local/share/kelvaron"; when neither is absolute the result is
  // empty, which CourseAt and CoursesIn take as no courses.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else if (home != nullptr && home[0] == '/') {
    base = home;
    if (base.back() != '/') base.push_back('/');
    base += ".local/share";
  } else {
    return {};
  }
  if (base.back() != '/') base.push_back('/');
  return base + std::string(kProgramFolder);
}

std::string CoursesHomeOfThisRun() { return CoursesHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::string CourseNameFault(std::string_view name) {
  // The result is the message to show, and an empty string means the name is acceptable. Barring
  // '/' and a leading '.' keeps the name a single component below the home folder and rules out
  // "." and "..".
  if (name.empty()) return "a course needs a name";
  if (name.find('/') != std::string_view::npos) return "a course name holds no '/'";
  if (name.front() == '.') return "a course name does not start with '.'";
  if (name.front() == '-') return "a course name does not start with '-'";
  if (name.size() > 64) return "a course name has at most 64 characters";
  // The name is shown in listings and messages: whole UTF-8 characters only.
  for (size_t at = 0; at < name.size();) {
    char32_t c = 0;
    const size_t length = platform::DecodeUtf8(name, at, c);
    if (length == 0) return "a course name is UTF-8 text";
    // Refuses the control ranges 0x00 to 0x1F and 0x7F to 0x9F, which could disturb a terminal
    // when the name is shown.
    if (c < U' ' || (c >= 0x7F && c < 0xA0)) return "a course name holds no control characters";
    at += length;
  }
  return {};
}

std::string CourseFolder(const std::string& home, std::string_view name) { return home + "/" + std::string(name); }

std::optional<Course> CourseAt(const std::string& home, std::string_view name) {
  if (home.empty() || !CourseNameFault(name).empty()) return std::nullopt;
  Course course;
  course.name = std::string(name);
  course.folder = CourseFolder(home, name);
  if (!IsFolder(course.folder)) return std::nullopt;
  // A word file in the course folder takes precedence, and a record beside it is then not read.
  if (platform::FolderHoldsFile(course.folder, kWordFileName)) {
    course.ownVocabulary = true;
    course.hasVocabulary = true;
    course.vocabularyFolder = course.folder;
    return course;
  }
  course.vocabularyFolder = ReadCourseRecord(course.folder);
  if (course.vocabularyFolder.empty()) return std::nullopt;
  // A recorded folder without a word file still gives a course, with hasVocabulary false, so
  // callers must test that flag before they use the vocabulary. A folder with neither word file
  // nor record is no course at all.
  course.hasVocabulary = platform::FolderHoldsFile(course.vocabularyFolder, kWordFileName);
  return course;
}

std::vector<Course> CoursesIn(const std::string& home) {
  std::vector<Course> courses;
  if (home.empty()) return courses;
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(home.c_str()), closedir);
  if (!folder) return courses;
  // Every entry goes through CourseAt, which drops "." and ".." by the name rule and plain files
  // by the folder test.
  while (const dirent* entry = readdir(folder.get()))
    if (std::optional<Course> course = CourseAt(home, entry->d_name)) courses.push_back(std::move(*course));
  std::sort(courses.begin(), courses.end(), [](const Course& a, const Course& b) { return a.name < b.name; });
  return courses;
}

std::string ReadCourseRecord(const std::string& courseFolder) {
  std::string recordName;
  if (const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(courseFolder.c_str()), closedir); folder) {
    while (const dirent* entry = readdir(folder.get()))
      if (platform::SameDosName(entry->d_name, kCourseRecordName)) recordName = entry->d_name;
  }
  if (recordName.empty()) return {};
  std::ifstream in(courseFolder + "/" + recordName, std::ios::binary);
  std::string text(kLargestRecord, '\0');
  // A short file sets the stream's fail state, which is expected here; gcount tells how much
  // arrived, and it is 0 when the file could not be opened.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  // Without a line end find gives npos and the whole text is kept. A path not starting with '/' is
  // refused, since its meaning would depend on the current folder.
  text = text.substr(0, text.find('\n'));
  if (text.empty() || text.front() != '/') return {};
  return text;
}

int MakePrivateFolders(const std::string& path) {
  // The search starts at 1 to pass over a leading '/'. For "/a/b" the parts are "/a" and then
  // "/a/b", where slash is npos and the loop ends after that mkdir.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    // Folders already there are accepted with their permissions unchanged; new ones get mode 0700,
    // open to their owner only.
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return platform::IoResultFromErrno(errno, true);
    if (slash == std::string::npos) break;
  }
  // EEXIST is also what mkdir reports when a plain file has the name, so the end of the path is
  // checked to be a folder.
  return IsFolder(path) ? 0 : platform::kIoPathNotFound;
}

int MakeCourse(const std::string& courseFolder, const std::string& vocabularyFolder) {
  if (const int made = MakePrivateFolders(courseFolder); made != 0) return made;
  // A record that already names this vocabulary is left alone, so repeating the call writes
  // nothing.
  if (ReadCourseRecord(courseFolder) == vocabularyFolder) return 0;
  // A path with a line end cannot be a one-line record.
  if (vocabularyFolder.find('\n') != std::string::npos) return platform::kIoPathNotFound;
  const std::string line = vocabularyFolder + "\n";
  const auto* bytes = reinterpret_cast<const uint8_t*>(line.data());
  return platform::WriteWholeFile(courseFolder + "/" + std::string(kCourseRecordName), {bytes, line.size()});
}

std::string RealFolder(const std::string& folder) {
  // With a null buffer realpath allocates the result, which must be released with free. When it
  // fails, for instance on a missing folder, the path comes back as given.
  char* resolved = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (resolved == nullptr) return folder;
  std::string path(resolved);
  std::free(resolved);
  return path;
}

std::optional<Course> CourseOfVocabulary(const std::string& home, const std::string& vocabularyFolder) {
  // Both sides are resolved before comparing, so a relative path or a symbolic link to the same
  // folder still matches. Courses with their own vocabulary are passed over, and the first match
  // in name order is returned.
  const std::string wanted = RealFolder(vocabularyFolder);
  for (Course& course : CoursesIn(home))
    if (!course.ownVocabulary && RealFolder(course.vocabularyFolder) == wanted) return std::move(course);
  return std::nullopt;
}

std::string FreeCourseName(const std::string& home, const std::string& vocabularyFolder) {
  std::string base;
  for (const char c : LastComponent(RealFolder(vocabularyFolder))) {
    const auto u = static_cast<unsigned char>(c);
    // Letters are lowered and other characters replaced, so a folder "My Words" gives "my-words".
    if (std::isalnum(u) != 0 || c == '_' || c == '-' || c == '.') base.push_back(static_cast<char>(std::tolower(u)));
    else base.push_back('-');
  }
  while (!base.empty() && (base.front() == '-' || base.front() == '.')) base.erase(0, 1);
  // 48 leaves 16 of the 64 bytes CourseNameFault allows for a suffix such as "-2".
  if (base.size() > 48) base.resize(48);
  if (base.empty()) base = "course";
  for (int n = 1;; ++n) {
    const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat info {};
    // Tries base, base-2, base-3 and so on, passing over the sample course's name. lstat does not
    // follow links, so a dangling link also counts as taken. The name is only looked up, not
    // reserved, until the folder is made.
    if (name != kSampleCourseName && lstat(CourseFolder(home, name).c_str(), &info) != 0) return name;
  }
}

}  // namespace storage
