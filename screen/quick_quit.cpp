// Quick quit: DONE on a cleared screen, then straight back to the operating system.
#include "app/program_state.h"
#include "screen/colors.h"
#include "screen/form.h"

namespace screen {

void QuickQuit() {
  ScreenForm& form = sharedForm;
  // DONE is always in the default colours, whatever the user chose.
  SetItem(form, 1, 12, 38, 4, defaultColors.normal, "DONE");
  form.itemCount = 1;
  form.clearFirst = true;
  form.screenAttr = defaultColors.normal;
  form.startItem = 1;
  form.visitOrder[1] = 0;
  form.cursorPastEnd = true;
  form.keyCount = 0;
  form.resultKey.clear();
  EditForm(form);
  platform::SetTextAttr(app::startAttr);
  platform::ExitProgram(0, /*keepScreen=*/true);
}

}  // namespace screen
