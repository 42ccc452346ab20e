// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and removing the temporary files of saves that never finished.
#include "platform/files/stale_saves.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <ctime>
#include <memory>
#include <string>

#include "platform/files/dos_files.h"

namespace platform {
namespace {

// When this program started, on the coarse clock the file system stamps files
// with; a temporary file made later belongs to a save running now.
const timespec programStart = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}();

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

constexpr std::string_view kTemporaryMark = ".new-";
constexpr size_t kTemporarySuffixLength = 6;  // the XXXXXX of mkostemp

// ".annal.kv3.new-Ab3dE9" for "annal.kv3", its name matched as DOS matches names.
bool IsTemporaryOf(std::string_view entry, std::string_view base) {
  if (entry.size() != 1 + base.size() + kTemporaryMark.size() + kTemporarySuffixLength) return false;
  if (entry.front() != '.') return false;
  if (!SameDosName(entry.substr(1, base.size()), base)) return false;
  return entry.substr(1 + base.size(), kTemporaryMark.size()) == kTemporaryMark;
}

}  // namespace

int RemoveStaleSaves(std::string_view dosName, StaleSaves which) {
  const DosPath where = ResolveDosName(dosName);
  if (where.error != 0) return 0;
  const size_t slash = where.path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : where.path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? where.path : where.path.substr(slash + 1);
  return RemoveStaleSavesIn(folder, base, which);
}

int RemoveStaleSavesIn(const std::string& folder, std::string_view base, StaleSaves which) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    const std::string path = folder + entry->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (which == StaleSaves::OlderThanThisProgram && !Before(st.st_mtim, programStart)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace platform
