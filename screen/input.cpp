// The input call every screen takes input through: the editor plus key help and quick quit.
#include <algorithm>

#include "screen/form.h"

namespace screen {
namespace {

bool HoldsWord(const ScreenForm& form, std::string_view word) {
  const int count = std::clamp<int>(form.keyCount, 0, kMaxKeys);
  for (int i = 1; i <= count; ++i) {
    if (form.keySet[static_cast<size_t>(i)] == word) return true;
  }
  return false;
}

// Appends after the screen's own words, so those always take a key first.
void AddWord(ScreenForm& form, std::string_view word) {
  if (form.keyCount < 0) form.keyCount = 0;
  if (form.keyCount >= kMaxKeys) return;
  ++form.keyCount;
  form.keySet[static_cast<size_t>(form.keyCount)] = std::string(word);
}

}  // namespace

void GetInput(ScreenForm& form) {
  const bool addKeyHelp = !HoldsWord(form, "no-keyhelp");
  const bool addExit = !HoldsWord(form, "no-exit");
  if (addKeyHelp) AddWord(form, "keyhelp");
  if (addExit) AddWord(form, "exit");

  EditForm(form);
  while (form.resultKey == "exit" || form.resultKey == "keyhelp") {
    if (form.resultKey == "exit") QuickQuit();
    ShowKeyHelp();
    // The typed texts live in the items, so the redrawn screen shows them.
    form.resultKey.clear();
    form.clearFirst = true;
    EditForm(form);
  }
}

}  // namespace screen
