// SPDX-License-Identifier: GPL-3.0-or-later
// Case-insensitive look-up and all-or-nothing replacement of the vocabulary files.
#include "vocab/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/dos_files.h"

namespace vocab {
namespace {

// Finds vocabulary files whatever the letter case of their stored names, reads them under a size
// cap and replaces a set of them through temporary files. Look-ups start in FindFile, which lists
// the names that match; LocateFile demands exactly one, and reading goes on from its path.
// ReplaceFiles calls FindFile directly, since a missing file is fine there, and prepares every
// temporary before it renames the first. Failures come back as false or nullopt with a text in
// error, though IsOversizedFile drops that text.
std::string JoinPath(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  return dir.back() == '/' ? dir + std::string(name) : dir + "/" + std::string(name);
}

// The reason comes from errno as it stands, so the text must be built before clean-up calls such
// as unlink can overwrite it.
std::string SystemError(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A new file gets the mode an ordinary create would give it; a replaced one keeps its own.
mode_t ModeFor(const std::string& target) {
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 a new file gets 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// write may take only part of the bytes, so the loop goes on from done, and a signal just repeats
// the call. A return of 0 counts as a failure, or the loop could spin forever.
bool WriteAll(int fd, const Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void (*replaceStepHook)(int step) = nullptr;

// Both paths lie in the same folder, so the later rename swaps a name in one step and copies
// nothing.
struct PendingFile {
  std::string temporary;
  std::string target;
};

// from is the first entry not yet renamed; the temporaries before it have already become targets.
void RemoveTemporaries(const std::vector<PendingFile>& pending, size_t from) {
  for (size_t i = from; i < pending.size(); ++i) unlink(pending[i].temporary.c_str());
}

// The entries of dir that the trainer takes for name: equal apart from letter case.
struct FoundFile {
  std::vector<std::string> matches;  // file names, as stored
  std::string error;                 // the folder could not be read
};

FoundFile FindFile(const std::string& dir, std::string_view name) {
  FoundFile found;
  // An empty dir means the current folder, which opendir knows only as ".".
  DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
  if (folder == nullptr) {
    found.error = SystemError("cannot read folder", dir);
    return found;
  }
  while (const dirent* entry = readdir(folder))
    if (platform::SameDosName(entry->d_name, name)) found.matches.emplace_back(entry->d_name);
  closedir(folder);
  return found;
}

// The path of the one file of dir named name in any case.
std::optional<std::string> LocateFile(const std::string& dir, std::string_view name, std::string& error) {
  const FoundFile found = FindFile(dir, name);
  if (!found.error.empty()) {
    error = found.error;
    return std::nullopt;
  }
  if (found.matches.empty()) {
    error = std::string(name) + ": not found in " + dir;
    return std::nullopt;
  }
  // A case-sensitive file system can hold KELDATA.KV3 and keldata.kv3 side by side. Neither is
  // picked, because nothing tells which one is meant.
  if (found.matches.size() > 1) {
    error = std::string(name) + ": " + dir + " holds both " + found.matches[0] + " and " + found.matches[1];
    return std::nullopt;
  }
  return JoinPath(dir, found.matches[0]);
}

// A whole file of at most maxBytes.
std::optional<Bytes> ReadFileBytes(const std::string& path, size_t maxBytes, std::string& error) {
  // Opened without waiting, so a FIFO or device in a file's place is refused at once.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError("cannot open", path);
    return std::nullopt;
  }
  struct stat info {};
  // The open descriptor is checked, not the path, so the answer holds for the very file read
  // below.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = path + ": not a plain file";
    close(fd);
    return std::nullopt;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    error = path + ": larger than " + std::to_string(maxBytes) + " bytes, not a vocabulary file";
    close(fd);
    return std::nullopt;
  }
  // Only the open had to be non-blocking; the file is now known to be regular.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  Bytes bytes;
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = SystemError("cannot read", path);
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow after fstat, so the limit is applied again to the bytes really read.
    // Exactly maxBytes still passes.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      error = path + ": larger than " + std::to_string(maxBytes) + " bytes, not a vocabulary file";
      close(fd);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  close(fd);
  return bytes;
}

}  // namespace

std::optional<Bytes> ReadVocabularyFile(const std::string& dir, std::string_view name, std::string& error) {
  const std::optional<std::string> path = LocateFile(dir, name, error);
  return path ? ReadFileBytes(*path, kLargestFile, error) : std::nullopt;
}

// A missing or ambiguous name gives false, and so does a size of exactly kLargestFile.
bool IsOversizedFile(const std::string& dir, std::string_view name) {
  std::string error;
  const std::optional<std::string> path = LocateFile(dir, name, error);
  struct stat info {};
  return path && stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         static_cast<uint64_t>(info.st_size) > kLargestFile;
}

bool MakeFolderIfMissing(const std::string& dir, std::string& error) {
  struct stat info {};
  if (stat(dir.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    error = dir + ": not a folder";
    return false;
  }
  if (errno != ENOENT) {
    error = SystemError("cannot reach folder", dir);
    return false;
  }
  if (mkdir(dir.c_str(), 0777) == 0) return true;
  // stat has already found dir missing, so ENOENT from mkdir points at the folder above it.
  if (errno == ENOENT) {
    std::string parent = dir;
    while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
    // "a/b//" gives the parent "a", "/new" gives "/", and "new" has no slash and gives ".".
    const size_t slash = parent.find_last_of('/');
    parent = slash == std::string::npos ? "." : parent.substr(0, slash == 0 ? 1 : slash);
    error = "cannot make folder " + dir + ": its parent " + parent + " does not exist";
  } else {
    error = SystemError("cannot make folder", dir);
  }
  return false;
}

void SetReplaceStepHookForTesting(void (*hook)(int step)) { replaceStepHook = hook; }

bool ReplaceFiles(const std::string& dir, std::span<const NamedImage> images, std::string& error) {
  std::vector<PendingFile> pending;
  for (const NamedImage& image : images) {
    const FoundFile found = FindFile(dir, image.name);
    if (!found.error.empty()) {
      error = found.error;
      RemoveTemporaries(pending, 0);
      return false;
    }
    if (found.matches.size() > 1) {
      error = std::string(image.name) + ": " + dir + " holds both " + found.matches[0] + " and " +
              found.matches[1] + "; remove one";
      RemoveTemporaries(pending, 0);
      return false;
    }
    // An existing file keeps its stored spelling: an image named KELDATA.KV3 replaces keldata.kv3
    // and does not add a second file beside it.
    const std::string target = JoinPath(dir, found.matches.empty() ? image.name : found.matches[0]);
    // Checked before anything is renamed, so that no rename fails halfway through the set.
    struct stat info {};
    if (!found.matches.empty() && stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      error = target + ": not a plain file";
      RemoveTemporaries(pending, 0);
      return false;
    }
    // Named as the trainer names its saves' temporary files, so that either
    // program clears what a killed one left.
    std::string hiddenName = ".";
    hiddenName += image.name;
    hiddenName += ".new-XXXXXX";
    std::string pattern = JoinPath(dir, hiddenName);
    // mkstemp writes the real name over the X characters, so from here on pattern is the path of
    // the temporary file.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
      error = SystemError("cannot create a file in", dir);
      RemoveTemporaries(pending, 0);
      return false;
    }
    // Listed before anything is written, so that a failed write removes this file as well.
    pending.push_back({pattern, target});
    // mkstemp makes the file private to its owner, hence the fchmod. The fsync comes before any
    // rename, so that a target name does not point at data still missing from the disk.
    const bool written = WriteAll(fd, *image.bytes) && fchmod(fd, ModeFor(target)) == 0 && fsync(fd) == 0;
    // Closed even after a failed write; close can itself report a write error.
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
      error = SystemError("cannot write", pattern);
      RemoveTemporaries(pending, 0);
      return false;
    }
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    if (replaceStepHook != nullptr) replaceStepHook(static_cast<int>(i) + 1);
    if (rename(pending[i].temporary.c_str(), pending[i].target.c_str()) != 0) {
      error = SystemError("cannot replace", pending[i].target);
      // The files before i are already replaced and stay so; only the temporaries from i on are
      // removed.
      RemoveTemporaries(pending, i);
      return false;
    }
  }
  // Syncing the folder makes the renames themselves last through a power cut. A failure here does
  // not change the result, since the files are already in place.
  const int folder = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace vocab
