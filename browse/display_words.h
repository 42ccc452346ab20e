// The word display screens: words held as LessonWords shown one or four to a
// screen, paged with PGUP, PGDN, CTRL-PGUP and CTRL-PGDN.
#pragma once

#include <cstdint>
#include <string_view>

namespace browse {

// Shows storage::lessonWords[0 .. batchWords-1] until "*"/ESC or until the caller
// must act; the caller then reads screen::sharedForm.resultKey and item 8's text.
// wordsPerScreen is in and out (1 or 4).
void DisplayWords(int16_t batchNumber, int16_t batchCount, int16_t batchWords, int16_t batchSize,
                  int16_t& wordsPerScreen, std::string_view ordering, std::string_view mode,
                  int16_t startScreen, std::string_view title, int16_t totalWords);

}  // namespace browse
