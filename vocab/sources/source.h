// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes of a word list's source: a text list read only as far as the word limit needs, a
// document (package, KVTML) whole within a bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vocab {

// What the tool reads of a source, at most; the manual states these limits.
// A line of a text list: a word's line is far shorter, even with 1000 columns of HTML.
inline constexpr size_t kMaxListLineBytes = size_t{64} << 10;
// A text list read (before the word limit ends it, or whole): 2,000 words take far less.
inline constexpr size_t kMaxListBytes = size_t{16} << 20;
// A KVTML file, read whole: its parsed tree takes up to some 50 times its size (an
// empty element and a line break every five bytes), 2,000 words' entries far less.
inline constexpr size_t kMaxKvtmlBytes = size_t{1} << 20;
// A note's field of a package: fields are HTML for a word's texts of at most 52
// characters; the rest of a longer one is left unread.
inline constexpr size_t kMaxNoteFieldBytes = size_t{64} << 10;
// A package's notes, counted before any is read: each read takes some 600 bytes
// beside its fields, and a deck of 2,000 words has far fewer.
inline constexpr size_t kMaxPackageNotes = 50'000;
// A package, mapped rather than read; its collection has its own bound.
inline constexpr size_t kMaxPackageBytes = size_t{2} << 30;

class ListSource {
 public:
  ListSource() = default;
  ~ListSource();
  ListSource(const ListSource&) = delete;
  ListSource& operator=(const ListSource&) = delete;

  // "-" is standard input. Anything but a regular file (a FIFO, a device such
  // as /dev/zero, a folder) is refused at once, before any of it is read.
  // False with the reason in `error`.
  bool Open(const std::string& path, std::string& error);
  // Reads on until `lines` lines that are neither blank nor comments are in, or
  // the end; the bytes then end with a whole line. A line longer than
  // kMaxListLineBytes, or more than kMaxListBytes read, is refused.
  bool ReadLines(size_t lines, std::string& error);
  // Reads (or maps) the rest, refusing a source larger than maxBytes.
  bool ReadAll(size_t maxBytes, std::string& error);
  // Reads once, a chunk: enough to tell the kind of the source.
  bool Peek(std::string& error);

  // What was read so far: whole lines, or the whole source. Peeked bytes are
  // not in it until a read takes them.
  std::string_view Bytes() const;
  std::string_view Peeked() const { return pending_; }
  bool AtEnd() const { return atEnd_ && pending_.empty(); }

 private:
  bool ReadChunk(std::string& error);
  // Scans the pending bytes on; the offset just past the line that makes `lines` counted, or npos.
  size_t ScanFor(size_t lines);

  std::string name_;
  int fd_ = -1;
  bool ownFd_ = false;
  std::string bytes_;
  std::string pending_;  // read past the last whole line asked for
  bool atEnd_ = false;
  const char* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  // The line counter: lines counted so far, where the scan is, and the state of its line.
  size_t counted_ = 0;
  size_t scanned_ = 0;
  bool lineStart_ = true, lineComment_ = false, lineContent_ = false;
  size_t lineBytes_ = 0;  // of the line the scan is in
  size_t lineNumber_ = 1;
};

}  // namespace vocab
