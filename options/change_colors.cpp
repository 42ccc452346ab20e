// SPDX-License-Identifier: GPL-3.0-or-later
// The colour change screen: the grid drawn once in two halves, the main form
// with its markers and sample redrawn after every key.
#include "options/change_colors.h"

#include <array>
#include <string>
#include <utility>

#include "platform/console/console.h"
#include "platform/keys/keys.h"
#include "platform/text/text.h"
#include "screen/field_editor.h"
#include "screen/form_table.h"
#include "screen/quick_quit.h"
#include "screen/yes_no.h"
#include "session/settings.h"

namespace options {
namespace {

using enum screen::ColorRole;
namespace keys = platform::keys;

// Two halves of four rows make the eight backgrounds, and DrawGridHalf is called once for each
// half.
constexpr int kGridRowsPerHalf = 4;
constexpr int kColors = 16;
// These limits double as bit masks in CellOf, which works because 7 and 15 are all ones in binary.
// As a mask, 7 drops the top bit of the background part.
constexpr int kLastBackground = 7;
constexpr int kLastForeground = 15;
constexpr int kFirstCellItem = 1;  // the grid's items run cell by cell from here
constexpr platform::KeyPair kCtrlQ{0x11, 0};

// A grid cell: row background + 5, columns 3 * foreground + 6 to + 8.
struct Cell {
  // Background 1 with foreground 14 sits at row 6, columns 48 to 50, and stands for attribute 16 *
  // 1 + 14 = 30. CellOf turns 30 back into the same pair.
  int background = 0;
  int foreground = 0;
  int Row() const { return background + 5; }
  int Col() const { return 3 * foreground + 6; }
  int16_t Attr() const { return static_cast<int16_t>(16 * background + foreground); }
};

// The cell of an attribute; a blink bit stored by other means is left out, so
// the cursor stays on the grid.
Cell CellOf(int16_t attr) { return {(attr >> 4) & kLastBackground, attr & kLastForeground}; }

// One step along the grid, unless that leaves it; true when it moved.
bool Step(int& coordinate, int delta, int last) {
  // There is no wrap at the edges. Callers mark a type as moved only on a true result, so an arrow
  // pressed against the edge leaves that type's stored attribute untouched.
  const int next = coordinate + delta;
  if (next < 0 || next > last) return false;
  coordinate = next;
  return true;
}

// Values start at 1 and serve as indexes into ColorState::moved, whose slot 0 stays unused.
enum class ColorType { Normal = 1, Emphasized = 2, Entry = 3 };

// TAB cycles Normal, Emphasized, Entry and back to Normal; PreviousType is the exact reverse for
// SHIFT-TAB.
ColorType NextType(ColorType t) { return t == ColorType::Entry ? ColorType::Normal : ColorType(int(t) + 1); }
ColorType PreviousType(ColorType t) { return t == ColorType::Normal ? ColorType::Entry : ColorType(int(t) - 1); }

// Hands back a reference into the scheme, so the same call reads a colour when the type changes
// and stores one in UpdateForm.
int16_t& AttrOf(screen::ColorScheme& scheme, ColorType t) {
  switch (t) {
    case ColorType::Emphasized: return scheme.emphasized;
    case ColorType::Entry: return scheme.entry;
    case ColorType::Normal: break;
  }
  // Normal leaves the switch to end here, so the function returns a valid reference on every path.
  return scheme.normal;
}

// Items of the main form. The markers and the two grid cells are placed at the
// cells after every key; the sample items take the working colours.
enum ColorItem : int {
  // Numbering starts at 1 and must stay without gaps, since the last item also gives the table
  // size. The sample items from title to last blank must stay together because UpdateForm
  // recolours them as a range.
  kTitleItem = 1,
  kTypeHeadingItem,
  kNormalLabelItem,
  kEmphasizedLabelItem,
  kEntryLabelItem,
  kTabHelpItem,
  kArrowHelpItem,
  kEnterHelpItem,
  kCancelHelpItem,
  kOldRowMarkItem,
  kOldColMarkItem,
  kRowMarkItem,
  kColMarkItem,
  kQuestionItem,
  kAnswerItem,
  kMessageItem,
  kSampleFrameItem,
  kSampleTitleItem,
  kSampleBlank1Item,
  kSampleMargin1Item,
  kSampleWordItem,
  kSampleInfoItem,
  kSampleBlank2Item,
  kSamplePromptItem,
  kSampleBlank3Item,
  kSampleMargin2Item,
  kSampleEntryItem,
  kSampleEntryRestItem,
  kSampleBlank4Item,
  kSampleMargin3Item,
  kSampleErrorItem,
  kSampleAnswerItem,
  kSampleBlank5Item,
  kOldCellItem,
  kCellItem,
  kColorItemCount = kCellItem
};
// Ties each colour type to its label; UpdateForm uses it both to place the cursor and to highlight
// the selected type.
constexpr std::array<std::pair<ColorType, ColorItem>, 3> kTypeLabels{{
    {ColorType::Normal, kNormalLabelItem},
    {ColorType::Emphasized, kEmphasizedLabelItem},
    {ColorType::Entry, kEntryLabelItem},
}};
// The frame line lies just before this range, so it keeps the colours in force while everything
// below it takes the working colours.
constexpr int kFirstSampleItem = kSampleTitleItem;
constexpr int kLastSampleItem = kSampleBlank5Item;

// A row or column of 0 is a placeholder. UpdateForm gives those items their real place, so it has
// to run before the form is first shown. Column markers stay on row 4, just above the grid, and
// row markers in columns 4 and 5, just left of it.
constexpr std::array<screen::ItemLayout, kColorItemCount> kColorItems = screen::ItemTable<ColorItem>({
    {kTitleItem, {1, 32, 19, Normal, "COLOR CHANGE SCREEN"}},
    {kTypeHeadingItem, {2, 1, 22, Normal, "TAB-select Color type:"}},
    {kNormalLabelItem, {3, 9, 20, Normal, "Normal display items"}},
    {kEmphasizedLabelItem, {3, 34, 16, Normal, "Emphasized Items"}},
    {kEntryLabelItem, {3, 55, 16, Normal, "Your entry items"}},
    {kTabHelpItem, {7, 58, 21, Normal, "TABs   for color type"}},
    {kArrowHelpItem, {8, 58, 21, Normal, "ARROWs for color grid"}},
    {kEnterHelpItem, {10, 58, 21, Normal, "ENTER when done"}},
    {kCancelHelpItem, {11, 58, 21, Normal, "* to cancel"}},
    {kOldRowMarkItem, {0, 4, 2, Normal, "  "}},
    {kOldColMarkItem, {4, 0, 3, Normal, "   "}},
    {kRowMarkItem, {0, 4, 2, Emphasized, "\x2D\x1A"}},
    {kColMarkItem, {4, 0, 3, Emphasized, " \x19 "}},
    {kQuestionItem, {13, 1, 46, Normal, ""}},
    {kAnswerItem, {13, 48, 1, Normal, ""}},
    {kMessageItem, {14, 1, 80, Normal, ""}},
    {kSampleFrameItem,
     {15, 2, 78, Normal, std::string_view{"\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                          "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                          "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
                                          "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"}}},
    {kSampleTitleItem, {16, 2, 78, Normal, "                             SAMPLE SCREEN"}},
    {kSampleBlank1Item, {17, 2, 78, Normal, ""}},
    {kSampleMargin1Item, {18, 2, 1, Normal, " "}},
    {kSampleWordItem, {18, 3, 16, Emphasized, "foreign-word"}},
    {kSampleInfoItem, {18, 19, 61, Normal, "                       auxiliary info on foreign word"}},
    {kSampleBlank2Item, {19, 2, 78, Normal, ""}},
    {kSamplePromptItem, {20, 2, 78, Normal, " Please enter the English translation:"}},
    {kSampleBlank3Item, {21, 2, 78, Normal, ""}},
    {kSampleMargin2Item, {22, 2, 1, Normal, " "}},
    {kSampleEntryItem, {22, 3, 22, Entry, "You enter here"}},
    {kSampleEntryRestItem, {22, 25, 55, Normal, ""}},
    {kSampleBlank4Item, {23, 2, 78, Normal, ""}},
    {kSampleMargin3Item, {24, 2, 1, Normal, " "}},
    {kSampleErrorItem, {24, 3, 23, Emphasized, "Error - It should be:"}},
    {kSampleAnswerItem, {24, 26, 54, Normal, "real-answer     def=English definition."}},
    {kSampleBlank5Item, {25, 2, 78, Normal, ""}},
    {kOldCellItem, {0, 0, 3, Normal, " X "}},
    {kCellItem, {0, 0, 3, Normal, "\x1A" "O" "\x1B"}},
});
constexpr screen::ScreenDescription kColorScreen{kColorItems, {}, 0, Normal, false};

// The 64 cells of backgrounds first..first+3, foreground 0 to 15 within each.
void DrawGridHalf(int firstBackground, bool clearFirst, const screen::ColorScheme& colors) {
  // The second half, starting at background 4, fills rows 9 to 12. Its last item, number 64, is
  // background 7 with foreground 15: row 12, column 51, attribute 127.
  screen::ScreenForm grid;
  // Must equal the number of SetItem calls in the loops below, 4 * 16 = 64.
  grid.itemCount = kGridRowsPerHalf * kColors;
  // True for the first half only; clearing again for the second would wipe the rows just drawn.
  grid.clearFirst = clearFirst;
  grid.screenAttr = colors.normal;
  grid.startItem = kFirstCellItem;
  int item = kFirstCellItem;
  for (int b = firstBackground; b < firstBackground + kGridRowsPerHalf; ++b) {
    for (int f = 0; f < kColors; ++f) {
      const Cell cell{b, f};
      screen::SetItem(grid, item++, cell.Row(), cell.Col(), 3, cell.Attr(), " X ");
    }
  }
  screen::EditForm(grid, false);
}

// What the loop carries from key to key. The working scheme is a private copy: the session sees it
// only when Confirm gets a Y.
struct ColorState {
  screen::ColorScheme working;
  ColorType type = ColorType::Normal;
  Cell current;
  // The cell before the last key, needed to blank the old markers and put the plain X back.
  Cell previous;
  // A view that owns nothing, so it may only point at text that outlives the loop, as the
  // constants in the header do.
  std::string_view message;
  // The types whose cell the arrows have moved. A type not moved keeps its
  // attribute whole, a blink bit the grid cannot show included.
  std::array<bool, 4> moved{};  // indexed by colour type
  // The flag belongs to the type selected now, so a TAB switches to another flag and the earlier
  // one keeps its value.
  bool& Moved() { return moved[static_cast<size_t>(type)]; }
};

// Places the markers, takes the current cell into the working scheme and
// colours every item by its role.
void UpdateForm(screen::ScreenForm& form, ColorState& st, const screen::ColorScheme& inForce) {
  // The cursor rests on the selected type's label.
  for (const auto& [type, label] : kTypeLabels)
    if (type == st.type) form.startItem = static_cast<int16_t>(label);
  // Suppose the entry colour is 158, which has the blink bit. CellOf shows it as background 1,
  // foreground 14, and storing that cell would turn it into 30. Without an arrow move the 158
  // therefore stays as it is.
  if (st.Moved()) AttrOf(st.working, st.type) = st.current.Attr();
  // The row markers keep their column, the column markers their row.
  screen::SetItemPlace(form, kOldRowMarkItem, st.previous.Row(), form.Item(kOldRowMarkItem).col);
  // After a step up or down the column has not changed, so the old and the new column marker share
  // one place; the same holds for the row markers after a step left or right.
  screen::SetItemPlace(form, kOldColMarkItem, form.Item(kOldColMarkItem).row, st.previous.Col());
  screen::SetItemPlace(form, kRowMarkItem, st.current.Row(), form.Item(kRowMarkItem).col);
  screen::SetItemPlace(form, kColMarkItem, form.Item(kColMarkItem).row, st.current.Col());
  // The grid itself is not drawn again after the start. These two items repair the cell that was
  // left and mark the one that was entered, each in its own attribute.
  screen::SetItemPlace(form, kOldCellItem, st.previous.Row(), st.previous.Col());
  screen::SetItemAttr(form, kOldCellItem, st.previous.Attr());
  screen::SetItemPlace(form, kCellItem, st.current.Row(), st.current.Col());
  screen::SetItemAttr(form, kCellItem, st.current.Attr());
  // Labels and messages use the colours in force, so they do not change with the colours being
  // tried out.
  for (const auto& [type, label] : kTypeLabels)
    screen::SetItemRole(form, label, type == st.type ? Emphasized : Normal, inForce);
  // Roles come from the layout table, so each sample item keeps its role while the scheme behind
  // it changes.
  for (int item = kFirstSampleItem; item <= kLastSampleItem; ++item)
    screen::SetItemRole(form, item, kColorItems[screen::TableRow(item)].role, st.working);
  screen::SetMessage(form, kMessageItem, st.message, inForce);
}

// Saved and Cancelled both end the screen; only BackToGrid lets the key loop go on.
enum class Confirmation { Saved, Cancelled, BackToGrid };

// Works on the same form the grid loop uses, so an answer of N must undo everything the question
// added to it.
Confirmation Confirm(session::Session& s, screen::ScreenForm& form, const screen::ColorScheme& working) {
  const screen::ColorScheme& inForce = s.screen.colors;
  screen::PutYesNoQuestion(
      form, {kQuestionItem, "Confirm update of file with new colors? (Y/N):", Emphasized, kAnswerItem, "N"}, inForce);
  // A complaint about a wrong key may still be in the form from the last redraw; it is removed
  // before the question appears.
  screen::SetMessage(form, kMessageItem, "", inForce);
  // The screen offers no key help and takes ALT-Q itself.
  constexpr screen::YesNoOptions kColorAnswer{.input = screen::QuestionInput::EditorOnly,
                                              .messageItem = kMessageItem,
                                              .wrongAnswer = kInvalidColorAnswer};
  switch (screen::AskYesNo(form, kAnswerItem, s.screen, kColorAnswer)) {
    case screen::YesNoAnswer::Cancelled: return Confirmation::Cancelled;
    case screen::YesNoAnswer::No:
      // Question and answer field go back to blank, normal and not enterable, and the key set is
      // emptied. Otherwise they would still be part of the form when the loop redraws it.
      screen::SetItemText(form, kQuestionItem, "");
      screen::SetItemRole(form, kQuestionItem, Normal, inForce);
      screen::SetItemText(form, kAnswerItem, "");
      screen::SetItemRole(form, kAnswerItem, Normal, inForce);
      screen::SetItemEntry(form, kAnswerItem, false);
      form.keySet = {};
      return Confirmation::BackToGrid;
    case screen::YesNoAnswer::Yes: break;
  }
  // Header and live colours are both set before WriteSettings is called, so the session already
  // agrees with itself at that point.
  s.header.ColorNormal = working.normal;
  s.header.ColorEmphasized = working.emphasized;
  s.header.ColorEntry = working.entry;
  s.screen.colors = working;
  session::WriteSettings(s);
  return Confirmation::Saved;
}

}  // namespace

void ChangeColors(session::Session& s) {
  // A copy, while Confirm works with the live scheme. It also seeds the working scheme, so types
  // the user never visits are saved unchanged.
  const screen::ColorScheme inForce = s.screen.colors;
  ColorState st;
  st.working = inForce;
  // With both cells equal, the first UpdateForm already has a valid place for the old markers.
  st.current = st.previous = CellOf(st.working.normal);

  screen::ScreenForm form = screen::MakeForm(kColorScreen, inForce);
  screen::SetItemEntry(form, kSampleEntryItem, false);  // the sample only shows the entry colour
  // Both halves must be on screen before the loop, which only touches single cells afterwards.
  DrawGridHalf(0, true, inForce);
  DrawGridHalf(kGridRowsPerHalf, false, inForce);
  while (true) {
    // Runs before each key is read, so an arrow's result is in the working scheme before a
    // following TAB or ENTER uses it.
    UpdateForm(form, st, inForce);
    screen::EditForm(form, false);
    // Taken after the redraw and before the key is handled. A key that moves nothing leaves both
    // cells the same, and a message lasts for one redraw only.
    st.previous = st.current;
    st.message = {};
    const platform::KeyPair key = platform::ReadKeyPair();
    if (key == keys::kTab || key == keys::kShiftTab) {
      // The type has to change first, because the next line looks up the cell of the new type. The
      // previous cell still belongs to the old type, so its markers get blanked.
      st.type = key == keys::kTab ? NextType(st.type) : PreviousType(st.type);
      st.current = CellOf(AttrOf(st.working, st.type));
    } else if (key == keys::kUp) {
      // Up lowers the background number, since rows grow with it.
      if (Step(st.current.background, -1, kLastBackground)) st.Moved() = true;
    } else if (key == keys::kDown) {
      if (Step(st.current.background, +1, kLastBackground)) st.Moved() = true;
    } else if (key == keys::kLeft) {
      if (Step(st.current.foreground, -1, kLastForeground)) st.Moved() = true;
    } else if (key == keys::kRight) {
      if (Step(st.current.foreground, +1, kLastForeground)) st.Moved() = true;
    } else if (key == keys::kEnter) {
      // After an N the loop goes on with the colours picked so far.
      if (Confirm(s, form, st.working) != Confirmation::BackToGrid) return;
    } else if (key == keys::kAsterisk) {
      // Nothing has been written to the session yet, so leaving here needs no undo.
      return;
    } else if (key == keys::kAltQ || key == kCtrlQ) {
      screen::QuickQuit(s.screen.startAttr);
    } else {
      st.message = kInvalidColorKey;
    }
  }
}

}  // namespace options
