// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for any key on a drawn form.
#include "screen/any_key.h"

#include "platform/console/console.h"
#include "screen/field_editor.h"
#include "screen/key_set.h"

namespace screen {

platform::KeyPair WaitForAnyKey(ScreenForm& form) {
  ShowForm(form);
  return platform::ReadKeyPair();
}

bool IsAsterKey(platform::KeyPair key) { return WordNamesKey(KeyWord::Aster, key); }

}  // namespace screen
