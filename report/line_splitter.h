// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting the history log into lines as its pieces arrive from the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace report {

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
    std::string_view rest(reinterpret_cast<const char*>(piece.data()), piece.size());
    for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      const std::string_view part = rest.substr(0, end);
      if (pendingLength_ == 0) {
        // A line wholly inside the piece goes out without a copy.
        Line(part, part.size());
      } else {
        Keep(part);
        Line(pending_, pendingLength_);
        pending_.clear();
        pendingLength_ = 0;
      }
      rest.remove_prefix(end + 1);
    }
    Keep(rest);
  }

  void Finish() {
    if (pendingLength_ > 0) line_(std::string_view(pending_));
    pending_.clear();
    pendingLength_ = 0;
  }

 private:
  // A line of `length` bytes, of which `kept` holds the first kLongestLine:
  // one cut at its longest keeps its CR.
  void Line(std::string_view kept, size_t length) {
    if (length > kLongestLine)
      kept = kept.substr(0, kLongestLine);
    else if (!kept.empty() && kept.back() == '\r')
      kept.remove_suffix(1);
    line_(kept);
  }

  // The start of a line that goes on in the next piece, up to the longest kept.
  void Keep(std::string_view part) {
    if (pending_.size() < kLongestLine) pending_.append(part.substr(0, kLongestLine - pending_.size()));
    pendingLength_ += part.size();
  }

  LineSink line_;
  std::string pending_;
  size_t pendingLength_ = 0;  // of the pending line, all of it, however much is kept
};

}  // namespace report
