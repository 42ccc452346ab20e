// SPDX-License-Identifier: GPL-3.0-or-later
// Building a new user's lesson file: every word in the New Word pile.
#pragma once

#include <string_view>

#include "platform/files/file_result_fwd.h"

namespace storage {

// Builds a new user's file for `groupSize` New Words per lesson from the word file header.
platform::FileResult<> BuildLessonFile(std::string_view fileName, int groupSize);

}  // namespace storage
