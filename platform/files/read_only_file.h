// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files read without ever opening them for writing, so that looking at a
// learner's files can never change them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_result_fwd.h"

namespace platform {

// Reads the file a DOS name ("b:annal.kv3") names; a missing file is error 2.
// Only a regular file is read (5 for anything else, at once, never waiting on a
// FIFO), a link only by the link rule of open_checks.h, and only when it holds
// at most `maxBytes`, checked before any of it is read: a larger file is
// damaged ("size of N bytes, more than M").
FileResult<std::vector<uint8_t>> ReadWholeFile(std::string_view dosName, int64_t maxBytes);

// The same file by the same rules, read a piece at a time, each piece given to
// `piece` as it is read, in memory that does not grow with the file.
FileResult<> ReadFileInPieces(std::string_view dosName, int64_t maxBytes,
                              const std::function<void(std::span<const uint8_t>)>& piece);

// The same file by the same rules, kept open to read a few places of it: for
// a file of which only some blocks are wanted, so that the rest is never read.
class ReadOnlyFile {
 public:
  static FileResult<ReadOnlyFile> Open(std::string_view dosName, int64_t maxBytes);
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();

  int64_t Size() const { return size_; }  // when it was opened
  // Fills `bytes` from `offset`; read past end (100) when the file ends first.
  FileResult<> ReadAt(int64_t offset, std::span<uint8_t> bytes) const;

 private:
  ReadOnlyFile(std::string dosName, int fd, int64_t size) : dosName_(std::move(dosName)), fd_(fd), size_(size) {}
  std::string dosName_;
  int fd_ = -1;
  int64_t size_ = 0;
};

}  // namespace platform
