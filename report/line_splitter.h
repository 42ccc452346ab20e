// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting the history log into lines as its pieces arrive from the file.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace report {

// The first line end at or after `from`, or `end` when there is none.
inline const char* FindLineEnd(const char* from, const char* end) {
  const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// Whether the `length` bytes from `from` hold no line end. Looked at sixteen
// bytes at a time where the machine can, all of them before one test.
inline bool NoLineEndIn(const char* from, size_t length) {
#if defined(__SSE2__)
  if (length >= 16) {
    const __m128i lineEnd = _mm_set1_epi8('\n');
    const auto endsAt = [from, lineEnd](size_t at) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)), lineEnd);
    };
    __m128i ends = endsAt(length - 16);
    if (length > 64 && length <= 96) {
      // The length of the log's own lines, in six looks whose places do not
      // depend on it: the first 64 bytes and the last 32.
      ends = _mm_or_si128(_mm_or_si128(ends, endsAt(length - 32)),
                          _mm_or_si128(_mm_or_si128(endsAt(0), endsAt(16)), _mm_or_si128(endsAt(32), endsAt(48))));
      return _mm_movemask_epi8(ends) == 0;
    }
    for (size_t at = 0; at + 16 < length; at += 16) ends = _mm_or_si128(ends, endsAt(at));
    return _mm_movemask_epi8(ends) == 0;
  }
#endif
  return std::memchr(from, '\n', length) == nullptr;
}

// A line sink that can also take whole lines itself, straight from a piece:
// `WholeLines(from, end)` reads what lines it can from the start of a line at
// `from` and gives back where it stopped, at the start of a line.
template <class LineSink>
concept TakesWholeLines = requires(LineSink& sink, const char* at) {
  { sink.WholeLines(at, at) } -> std::same_as<const char*>;
};

// Splits text into lines as its pieces arrive: at CR LF, or a bare LF; a last
// line without an end counts too. A line longer than kLongestLine is cut
// there, so that a file without line ends cannot fill memory. Each line goes
// to `line(std::string_view)`, without its line end.
template <class LineSink>
class LineSplitter {
 public:
  static constexpr size_t kLongestLine = 4096;  // history lines are 80 columns
  explicit LineSplitter(LineSink line) : line_(std::move(line)) {}

  void Add(std::span<const uint8_t> piece) {
    const char* lineStart = reinterpret_cast<const char*>(piece.data());
    const char* const end = lineStart + piece.size();
    // A line begun in an earlier piece ends first.
    if (!pending_.empty() || cut_) {
      const char* const lineEnd = FindLineEnd(lineStart, end);
      const std::string_view part(lineStart, static_cast<size_t>(lineEnd - lineStart));
      if (pending_.size() + part.size() > kLongestLine) cut_ = true;
      Keep(part);
      if (lineEnd == end) return;
      std::string_view line = pending_;
      if (!cut_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
      line_(line);
      pending_.clear();
      cut_ = false;
      lineStart = lineEnd + 1;
    }
    // The lines wholly inside the piece go out without a copy; a sink that
    // takes whole lines itself is offered them first. Most lines are
    // as long as the one before (the log's are all 80 columns): that length
    // is tried first, with one test whose answer does not change from line to
    // line, before the line end is searched for.
    for (;;) {
      if constexpr (TakesWholeLines<LineSink>) lineStart = line_.WholeLines(lineStart, end);
      const size_t left = static_cast<size_t>(end - lineStart);
      size_t length = lastLength_;
      if (!(length < left && lineStart[length] == '\n' && NoLineEndIn(lineStart, length))) {
        const char* const lineEnd = FindLineEnd(lineStart, end);
        if (lineEnd == end) break;
        length = static_cast<size_t>(lineEnd - lineStart);
        lastLength_ = length;
      }
      WholeLine(std::string_view(lineStart, length));
      lineStart += length + 1;
    }
    const std::string_view rest(lineStart, static_cast<size_t>(end - lineStart));
    if (rest.size() > kLongestLine) cut_ = true;
    Keep(rest);
  }

  void Finish() {
    if (!pending_.empty()) line_(std::string_view(pending_));
    pending_.clear();
    cut_ = false;
  }

 private:
  // A line with its end in the same piece; one cut at its longest keeps its CR.
  [[gnu::always_inline]] void WholeLine(std::string_view line) {
    if (line.size() > kLongestLine)
      line = line.substr(0, kLongestLine);
    else if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    line_(line);
  }

  // The start of a line that goes on in the next piece, up to the longest kept.
  void Keep(std::string_view part) {
    pending_.append(part.substr(0, kLongestLine - std::min(kLongestLine, pending_.size())));
  }

  LineSink line_;
  size_t lastLength_ = 0;  // of the last line found whole in a piece, without its LF
  std::string pending_;
  bool cut_ = false;  // the pending line reached its longest: the rest is dropped
};

}  // namespace report
