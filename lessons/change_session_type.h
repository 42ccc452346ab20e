// The change of session type, option 2 of the lesson menu.
#pragma once

#include "session/session.h"

namespace lessons {

// Not offered yet: returns at once.
void ChangeSessionType(session::Session& s);

}  // namespace lessons
