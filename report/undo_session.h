// SPDX-License-Identifier: GPL-3.0-or-later
// kelvaron --undo: the lesson file's backup, kept when the lesson menu was last
// entered, put back in its place.
#pragma once

#include <iosfwd>
#include <string_view>

namespace report {

// Tells which session the backup returns to, asks on `in` for a y/N answer and
// on "y" saves the backup whole as the lesson file. Returns the exit status:
// 0 when put back or declined, 1 when there is no sound backup or a file fails.
int UndoLastSession(std::string_view lessonFileName, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace report
