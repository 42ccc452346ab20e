// Splitting the history log into lines as its pieces arrive from the file.
#pragma once

#include <algorithm>
#include <bit>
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

// The first line end at or after `from`, or `end` when there is none. A log
// has a line end every 82 bytes: sixteen bytes are looked at in one step, and
// the library's search, for the piece's last bytes, is called once per piece
// rather than once per line.
inline const char* FindLineEnd(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i lineEnd = _mm_set1_epi8('\n');
  for (; end - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineEnd)); found != 0)
      return from + std::countr_zero(static_cast<unsigned>(found));
  }
#endif
  const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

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
    const char* from = reinterpret_cast<const char*>(piece.data());
    const char* const end = from + piece.size();
    while (from != end) {
      const char* const lineEnd = FindLineEnd(from, end);
      const std::string_view part(from, static_cast<size_t>(lineEnd - from));
      if (pending_.size() + part.size() > kLongestLine) cut_ = true;
      if (lineEnd == end) {
        Keep(part);
        return;
      }
      from = lineEnd + 1;
      // A line wholly inside the piece goes out without a copy.
      std::string_view line = part;
      if (!pending_.empty() || cut_) {
        Keep(part);
        line = pending_;
      }
      if (!cut_ && !line.empty() && line.back() == '\r') line.remove_suffix(1);
      line_(line);
      pending_.clear();
      cut_ = false;
    }
  }

  void Finish() {
    if (!pending_.empty()) line_(std::string_view(pending_));
    pending_.clear();
    cut_ = false;
  }

 private:
  // The start of a line that goes on in the next piece, up to the longest kept.
  void Keep(std::string_view part) {
    pending_.append(part.substr(0, kLongestLine - std::min(kLongestLine, pending_.size())));
  }

  LineSink line_;
  std::string pending_;
  bool cut_ = false;  // the pending line reached its longest: the rest is dropped
};

}  // namespace report
