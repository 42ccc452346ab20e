// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a source a chunk at a time with a count of its word lines, or mapping it whole.
#include "vocab/sources/source.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vocab {
namespace {

// Bytes come from the descriptor into pending_ a chunk at a time and move to bytes_ once a caller
// asks for them, so what was peeked at or read past the wanted line waits for the next call. Open
// must succeed first. ReadLines can then be called again with a larger count, while ReadAll takes
// the rest, by mapping when nothing was taken yet and by reading otherwise. A view from Bytes into
// bytes_ may not outlast the next read.
constexpr size_t kChunk = 1 << 16;
constexpr size_t kLineTooLong = std::string::npos - 1;  // what ScanFor gives for a line past the limit

}  // namespace

ListSource::~ListSource() {
  if (mapped_ != nullptr) munmap(const_cast<char*>(mapped_), mappedSize_);
  if (ownFd_ && fd_ >= 0) close(fd_);
}

bool ListSource::Open(const std::string& path, std::string& error) {
  name_ = path == "-" ? "(standard input)" : path;
  if (path == "-") {
    fd_ = STDIN_FILENO;
    return true;
  }
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; it is cleared
  // below once the file proves regular.
  fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  // Set before the checks, so that the destructor closes the descriptor when one of them refuses
  // the file.
  ownFd_ = true;
  struct stat info {};
  if (fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    error = "cannot read " + path + ": " + std::strerror(S_ISDIR(info.st_mode) ? EISDIR : errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file (a FIFO or device is not read); give its words on standard input with -";
    return false;
  }
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return true;
}

bool ListSource::ReadChunk(std::string& error) {
  if (atEnd_) return true;
  char chunk[kChunk];
  for (;;) {
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + name_ + ": " + std::strerror(errno);
      return false;
    }
    // Only an empty read marks the end; a short one, usual on a pipe, does not.
    if (n == 0) atEnd_ = true;
    pending_.append(chunk, static_cast<size_t>(n));
    return true;
  }
}

bool ListSource::Peek(std::string& error) { return pending_.empty() ? ReadChunk(error) : true; }

// The line state is kept in members because a line may be split between two chunks: the scan goes
// on at scanned_ without looking at a byte twice.
size_t ListSource::ScanFor(size_t lines) {
  for (; scanned_ < pending_.size(); ++scanned_) {
    const char c = pending_[scanned_];
    if (lineStart_) {
      lineComment_ = c == '#';
      lineStart_ = false;
    }
    if (c == '\n') {
      const bool counts = lineContent_ && !lineComment_;
      lineStart_ = true;
      lineContent_ = false;
      lineBytes_ = 0;
      ++lineNumber_;
      if (counts && ++counted_ >= lines) return ++scanned_;
      continue;
    }
    if (++lineBytes_ > kMaxListLineBytes) return kLineTooLong;
    if (c != ' ' && c != '\t' && c != '\r') lineContent_ = true;
  }
  return std::string::npos;
}

bool ListSource::ReadLines(size_t lines, std::string& error) {
  for (;;) {
    // `lines` is a total from the start of the source, not a number of further lines: after
    // ReadLines(1), ReadLines(3) takes two more, and a count already reached takes nothing.
    const size_t end = counted_ >= lines ? 0 : ScanFor(lines);
    if (end == kLineTooLong) {
      error = name_ + ":" + std::to_string(lineNumber_) + ": a line longer than " +
              std::to_string(kMaxListLineBytes >> 10) + " KB: not a word list";
      return false;
    }
    if (bytes_.size() + pending_.size() > kMaxListBytes) {
      error = name_ + ": more than " + std::to_string(kMaxListBytes >> 20) + " MB of list before its last word";
      return false;
    }
    if (end != std::string::npos || atEnd_) {
      // At the end of the source a last line without a newline is taken too, though ScanFor never
      // counted it.
      const size_t keep = end == std::string::npos ? pending_.size() : end;
      bytes_.append(pending_, 0, keep);
      pending_.erase(0, keep);
      scanned_ = 0;
      return true;
    }
    if (!ReadChunk(error)) return false;
  }
}

bool ListSource::ReadAll(size_t maxBytes, std::string& error) {
  const std::string tooLarge = name_ + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
  struct stat info {};
  // A file not yet taken in part is mapped: a package's media need not be read at all.
  if (bytes_.empty() && !atEnd_ && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
      error = tooLarge;
      return false;
    }
    void* map = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (map != MAP_FAILED) {
      mapped_ = static_cast<const char*>(map);
      mappedSize_ = static_cast<size_t>(info.st_size);
      // The mapping starts at offset 0 and so holds the peeked bytes as well; keeping them here
      // would leave AtEnd false.
      pending_.clear();
      atEnd_ = true;
      return true;
    }
  }
  while (!atEnd_) {
    // Testing before each read is enough, as the read that sets atEnd_ adds no bytes.
    if (bytes_.size() + pending_.size() > maxBytes) {
      error = tooLarge;
      return false;
    }
    if (!ReadChunk(error)) return false;
  }
  bytes_ += pending_;
  pending_.clear();
  return true;
}

std::string_view ListSource::Bytes() const {
  if (mapped_ != nullptr) return {mapped_, mappedSize_};
  return bytes_;
}

}  // namespace vocab
