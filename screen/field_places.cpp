// SPDX-License-Identifier: GPL-3.0-or-later
// The places rules of an entry item.
#include "screen/field_places.h"

#include <algorithm>

namespace screen {
namespace {

// The place just past a full item, or its last place when the cursor may not leave it.
int PastWidth(const FormItem& item, bool cursorPastEnd) {
  return cursorPastEnd ? item.width + 1 : item.width;
}

}  // namespace

int EndPlace(const FormItem& item, bool cursorPastEnd) {
  const int length = TextLength(item);
  const int place = length < item.width ? length + 1 : PastWidth(item, cursorPastEnd);
  return std::max(place, 1);
}

int LastPlaceByRight(const FormItem& item, bool cursorPastEnd) {
  return std::max(std::min(TextLength(item) + 1, PastWidth(item, cursorPastEnd)), 1);
}

int FitPlace(const FormItem& item, bool cursorPastEnd, int place) {
  place = std::min(place, TextLength(item) + 1);
  if (place > item.width) place = PastWidth(item, cursorPastEnd);
  return std::max(place, 1);
}

}  // namespace screen
