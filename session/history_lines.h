// SPDX-License-Identifier: GPL-3.0-or-later
// Event lines of the history log built by the lesson, option and sign-in screens.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace session {

struct HistoryField {
  int column = 1;
  std::string_view text;
};

// A copy of the blank line with the fields inserted, in the given order: a
// continuation line under a dated one.
std::string HistoryLine(std::initializer_list<HistoryField> fields);

// A copy of the blank line with the current date and time at column 1 and the
// fields inserted after it, in the given order (ascending columns).
std::string DatedHistoryLine(std::initializer_list<HistoryField> fields);

// The line of a lesson event: date and time, the session number ending in column 22,
// then the given fields.
std::string SessionHistoryLine(int16_t session, std::initializer_list<HistoryField> fields);

}  // namespace session
