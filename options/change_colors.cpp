// The colour change screen: the grid drawn once in two halves, the main form
// with its markers and sample redrawn after every key.
#include "options/change_colors.h"

#include <array>
#include <string>

#include "platform/console.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "screen/field_editor.h"
#include "screen/form_table.h"
#include "screen/quick_quit.h"
#include "session/settings.h"

namespace options {
namespace {

using enum screen::ColorRole;
namespace keys = platform::keys;

constexpr int kGridRowsPerHalf = 4;
constexpr int kColors = 16;
constexpr int kLastBackground = 7;
constexpr int kLastForeground = 15;
constexpr platform::KeyPair kCtrlQ{0x11, 0};

// A grid cell: row background + 5, columns 3 * foreground + 6 to + 8.
struct Cell {
  int background = 0;
  int foreground = 0;
  int Row() const { return background + 5; }
  int Col() const { return 3 * foreground + 6; }
  int16_t Attr() const { return static_cast<int16_t>(16 * background + foreground); }
};

// The cell of an attribute; a blink bit stored by other means is left out, so
// the cursor stays on the grid.
Cell CellOf(int16_t attr) { return {(attr >> 4) & kLastBackground, attr & kLastForeground}; }

enum class ColorType { Normal = 1, Emphasized = 2, Entry = 3 };

ColorType NextType(ColorType t) { return t == ColorType::Entry ? ColorType::Normal : ColorType(int(t) + 1); }
ColorType PreviousType(ColorType t) { return t == ColorType::Normal ? ColorType::Entry : ColorType(int(t) - 1); }

int16_t& AttrOf(screen::ColorScheme& scheme, ColorType t) {
  switch (t) {
    case ColorType::Emphasized: return scheme.emphasized;
    case ColorType::Entry: return scheme.entry;
    case ColorType::Normal: break;
  }
  return scheme.normal;
}

// Items of the main form. The marker items (10 to 13, 34, 35) are placed at the
// cells after every key; the sample items (18 to 33) take the working colours.
constexpr int kFirstLabelItem = 3;
constexpr int kOldRowMarkItem = 10;
constexpr int kOldColMarkItem = 11;
constexpr int kRowMarkItem = 12;
constexpr int kColMarkItem = 13;
constexpr int kQuestionItem = 14;
constexpr int kAnswerItem = 15;
constexpr int kMessageItem = 16;
constexpr int kFirstSampleItem = 18;
constexpr int kSampleEntryItem = 27;
constexpr int kOldCellItem = 34;
constexpr int kCellItem = 35;

constexpr std::array<screen::ItemLayout, 35> kColorItems{{
    {1, 32, 19, Normal, "COLOR CHANGE SCREEN"},
    {2, 1, 22, Normal, "TAB-select Color type:"},
    {3, 9, 20, Normal, "Normal display items"},
    {3, 34, 16, Normal, "Emphasized Items"},
    {3, 55, 16, Normal, "Your entry items"},
    {7, 58, 21, Normal, "TABs   for color type"},
    {8, 58, 21, Normal, "ARROWs for color grid"},
    {10, 58, 21, Normal, "ENTER when done"},
    {11, 58, 21, Normal, "* to cancel"},
    {0, 4, 2, Normal, "  "},
    {4, 0, 3, Normal, "   "},
    {0, 4, 2, Emphasized, "\x2D\x1A"},
    {4, 0, 3, Emphasized, " \x19 "},
    {13, 1, 46, Normal, ""},
    {13, 48, 1, Normal, ""},
    {14, 1, 80, Normal, ""},
    {15, 2, 78, Normal, std::string_view{"\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                         "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                         "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                         "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"}},
    {16, 2, 78, Normal, "                             SAMPLE SCREEN"},
    {17, 2, 78, Normal, ""},
    {18, 2, 1, Normal, " "},
    {18, 3, 16, Emphasized, "foreign-word"},
    {18, 19, 61, Normal, "                       auxiliary info on foreign word"},
    {19, 2, 78, Normal, ""},
    {20, 2, 78, Normal, " Please enter the English translation:"},
    {21, 2, 78, Normal, ""},
    {22, 2, 1, Normal, " "},
    {22, 3, 22, Entry, "You enter here"},
    {22, 25, 55, Normal, ""},
    {23, 2, 78, Normal, ""},
    {24, 2, 1, Normal, " "},
    {24, 3, 23, Emphasized, "Error - It should be:"},
    {24, 26, 54, Normal, "real-answer     def=English definition."},
    {25, 2, 78, Normal, ""},
    {0, 0, 3, Normal, " X "},
    {0, 0, 3, Normal, "\x1A" "O" "\x1B"},
}};
constexpr screen::ScreenDescription kColorScreen{kColorItems, {}, 0, Normal, false};

// The 64 cells of backgrounds first..first+3, foreground 0 to 15 within each.
void DrawGridHalf(int firstBackground, bool clearFirst, const screen::ColorScheme& colors) {
  screen::ScreenForm grid;
  grid.itemCount = kGridRowsPerHalf * kColors;
  grid.clearFirst = clearFirst;
  grid.screenAttr = colors.normal;
  grid.startItem = 1;
  int item = 1;
  for (int b = firstBackground; b < firstBackground + kGridRowsPerHalf; ++b) {
    for (int f = 0; f < kColors; ++f) {
      const Cell cell{b, f};
      screen::SetItem(grid, item++, cell.Row(), cell.Col(), 3, cell.Attr(), " X ");
    }
  }
  screen::EditForm(grid, false);
}

struct ColorState {
  screen::ColorScheme working;
  ColorType type = ColorType::Normal;
  Cell current;
  Cell previous;
  std::string_view message;
};

// Places the markers, takes the current cell into the working scheme and
// colours every item by its role.
void UpdateForm(screen::ScreenForm& form, ColorState& st, const screen::ColorScheme& inForce) {
  form.startItem = static_cast<int16_t>(static_cast<int>(st.type) + 2);
  AttrOf(st.working, st.type) = st.current.Attr();
  form.items[kOldRowMarkItem].row = static_cast<int16_t>(st.previous.Row());
  form.items[kOldColMarkItem].col = static_cast<int16_t>(st.previous.Col());
  form.items[kRowMarkItem].row = static_cast<int16_t>(st.current.Row());
  form.items[kColMarkItem].col = static_cast<int16_t>(st.current.Col());
  form.items[kOldCellItem].row = static_cast<int16_t>(st.previous.Row());
  form.items[kOldCellItem].col = static_cast<int16_t>(st.previous.Col());
  form.items[kOldCellItem].attr = st.previous.Attr();
  form.items[kCellItem].row = static_cast<int16_t>(st.current.Row());
  form.items[kCellItem].col = static_cast<int16_t>(st.current.Col());
  form.items[kCellItem].attr = st.current.Attr();
  for (int label = 0; label < 3; ++label)
    screen::SetItemRole(form, kFirstLabelItem + label, label + 1 == static_cast<int>(st.type) ? Emphasized : Normal,
                        inForce);
  for (int item = kFirstSampleItem; item < kOldCellItem; ++item)
    screen::SetItemRole(form, item, kColorItems[static_cast<size_t>(item - 1)].role, st.working);
  screen::SetMessage(form, kMessageItem, st.message, inForce);
}

enum class Confirmation { Saved, Cancelled, BackToGrid };

Confirmation Confirm(session::Session& s, screen::ScreenForm& form, const screen::ColorScheme& working) {
  const screen::ColorScheme& inForce = s.screen.colors;
  form.startItem = 0;
  form.keySet = {screen::KeyWord::Aster};
  screen::SetItemText(form, kQuestionItem, "Confirm update of file with new colors? (Y/N):");
  screen::SetItemRole(form, kQuestionItem, Emphasized, inForce);
  screen::SetItemText(form, kAnswerItem, "N");
  screen::SetItemRole(form, kAnswerItem, Entry, inForce);
  form.items[kAnswerItem].isEntry = true;
  screen::SetMessage(form, kMessageItem, "", inForce);
  while (true) {
    const screen::KeyWord pressed = screen::EditForm(form, s.screen.accentKeysOn);
    screen::SetMessage(form, kMessageItem, "", inForce);
    if (pressed == screen::KeyWord::Aster) return Confirmation::Cancelled;
    const std::string answer = platform::UpperText(screen::ItemText(form, kAnswerItem));
    if (answer == "N") {
      screen::SetItemText(form, kQuestionItem, "");
      screen::SetItemRole(form, kQuestionItem, Normal, inForce);
      screen::SetItemText(form, kAnswerItem, "");
      screen::SetItemRole(form, kAnswerItem, Normal, inForce);
      form.items[kAnswerItem].isEntry = false;
      form.keySet = {};
      return Confirmation::BackToGrid;
    }
    if (answer == "Y") {
      s.header.ColorNormal = working.normal;
      s.header.ColorEmphasized = working.emphasized;
      s.header.ColorEntry = working.entry;
      s.screen.colors = working;
      session::WriteSettings(s);
      return Confirmation::Saved;
    }
    screen::SetMessage(form, kMessageItem, kInvalidColorAnswer, inForce);
  }
}

}  // namespace

void ChangeColors(session::Session& s) {
  const screen::ColorScheme inForce = s.screen.colors;
  ColorState st;
  st.working = inForce;
  st.current = st.previous = CellOf(st.working.normal);

  screen::ScreenForm form = screen::MakeForm(kColorScreen, inForce);
  form.items[kSampleEntryItem].isEntry = false;  // the sample only shows the entry colour
  DrawGridHalf(0, true, inForce);
  DrawGridHalf(kGridRowsPerHalf, false, inForce);
  while (true) {
    UpdateForm(form, st, inForce);
    screen::EditForm(form, false);
    st.previous = st.current;
    st.message = {};
    const platform::KeyPair key = platform::ReadKeyPair();
    if (key == keys::kTab || key == keys::kShiftTab) {
      st.type = key == keys::kTab ? NextType(st.type) : PreviousType(st.type);
      st.current = CellOf(AttrOf(st.working, st.type));
    } else if (key == keys::kUp) {
      if (st.current.background > 0) --st.current.background;
    } else if (key == keys::kDown) {
      if (st.current.background < kLastBackground) ++st.current.background;
    } else if (key == keys::kLeft) {
      if (st.current.foreground > 0) --st.current.foreground;
    } else if (key == keys::kRight) {
      if (st.current.foreground < kLastForeground) ++st.current.foreground;
    } else if (key == keys::kEnter) {
      if (Confirm(s, form, st.working) != Confirmation::BackToGrid) return;
    } else if (key == keys::kAsterisk) {
      return;
    } else if (key == keys::kAltQ || key == kCtrlQ) {
      screen::QuickQuit(s.screen.startAttr);
    } else {
      st.message = kInvalidColorKey;
    }
  }
}

}  // namespace options
