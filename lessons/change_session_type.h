// The change of session type, option 2 of the lesson menu.
#pragma once

namespace lessons {

// Not offered yet: returns at once.
void ChangeSessionType();

}  // namespace lessons
