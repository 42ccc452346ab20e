// The change of session type: not offered yet.
#include "lessons/change_session_type.h"

namespace lessons {

void ChangeSessionType(session::Session&) {}

}  // namespace lessons
