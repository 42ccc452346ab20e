// The screen form: a screen as data, and the input call every screen takes input through.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace screen {

inline constexpr int kMaxItems = 65;
inline constexpr int kMaxKeys = 10;
inline constexpr size_t kItemTextCapacity = 80;
inline constexpr size_t kKeyWordCapacity = 10;

// One positioned text: a display text or an entry field.
struct FormItem {
  int16_t row = 0;
  int16_t col = 0;
  std::string text;  // cp437, at most 80 characters
  int16_t width = 0;
  int16_t attr = 0;
  bool isEntry = false;
};

// Items, key set words and visit order are numbered from 1; element 0 is unused
// (visitOrder[1] == 0 means the natural order 1, 2, 3, ...).
struct ScreenForm {
  bool cursorPastEnd = true;
  int16_t itemCount = 0;
  std::array<FormItem, kMaxItems + 1> items{};
  bool clearFirst = false;
  int16_t screenAttr = 0;
  int16_t startItem = 0;
  std::array<std::string, kMaxKeys + 1> keySet{};
  int16_t keyCount = 0;
  std::string resultKey;
  std::array<int16_t, kMaxItems + 1> visitOrder{};
};

// The one form most screens fill.
extern ScreenForm sharedForm;

// Fills item i; texts longer than 80 characters are cut.
void SetItem(ScreenForm& form, int i, int row, int col, int width, int attr,
             std::string_view text, bool isEntry = false);
// Replaces the key set with the given words, in order.
void SetKeys(ScreenForm& form, std::initializer_list<std::string_view> words);

// Draws the form and, when it has entry items, edits them until ENTER or a key
// of the key set. Sets resultKey ("" for ENTER).
void EditForm(ScreenForm& form);
// EditForm plus key help (F1, ALT-H) and quick quit (ALT-Q).
void GetInput(ScreenForm& form);
// The key set word that the key pair matches, or "" (also stored in resultKey).
std::string MatchKeySet(ScreenForm& form, platform::KeyPair key);
void ShowKeyHelp();
[[noreturn]] void QuickQuit();

// While on, the eight accent keys turn the letter before the cursor into an
// accented letter. Off at program start.
extern bool accentKeysOn;

// The form's item at visiting position p (1-based).
int ItemAtPosition(const ScreenForm& form, int position);
// ItemAtPosition gives 0 when the position, or the item it names, lies outside
// 1..itemCount; ItemCountOf is itemCount kept within 0..65.
int ItemCountOf(const ScreenForm& form);

}  // namespace screen
