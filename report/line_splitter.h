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

// The first line end at or after `from`, or `end` when there is none.
inline const char* FindLineEnd(const char* from, const char* end) {
  const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

#if defined(__SSE2__)
// One bit for each of the 64 bytes from `block` on: set where a line ends.
inline uint64_t LineEndsIn64(const char* block) {
  const auto endsIn16 = [block](int part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))))};
  };
  return endsIn16(0) | endsIn16(1) << 16 | endsIn16(2) << 32 | endsIn16(3) << 48;
}
#endif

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
    // The lines wholly inside the piece go out without a copy. A log has a
    // line end every 82 bytes: they are looked for 64 bytes at a time, and
    // the library's search is left the piece's last bytes.
    const char* searched = lineStart;
#if defined(__SSE2__)
    for (; end - searched >= 64; searched += 64)
      for (uint64_t ends = LineEndsIn64(searched); ends != 0; ends &= ends - 1) {
        const char* const lineEnd = searched + std::countr_zero(ends);
        WholeLine(std::string_view(lineStart, static_cast<size_t>(lineEnd - lineStart)));
        lineStart = lineEnd + 1;
      }
#endif
    for (const char* lineEnd = FindLineEnd(searched, end); lineEnd != end; lineEnd = FindLineEnd(lineStart, end)) {
      WholeLine(std::string_view(lineStart, static_cast<size_t>(lineEnd - lineStart)));
      lineStart = lineEnd + 1;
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
  std::string pending_;
  bool cut_ = false;  // the pending line reached its longest: the rest is dropped
};

}  // namespace report
