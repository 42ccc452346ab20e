// Program-wide state set at start-up and sign-in and read by the later screens.
#pragma once

#include <cstdint>
#include <string>

namespace app {

extern uint8_t startAttr;         // console attribute at program start, restored at the end
extern std::string blankLine;     // 80 blanks
extern std::string userName;      // up to 30 characters, may be empty
extern std::string lessonDrive;   // up to 1 character, may be empty
extern std::string lessonFileName;   // e.g. "b:abcl.kv3"; empty until a sign-in succeeds
extern std::string historyFileName;  // e.g. "b:abch.kv3"
extern char menuChoice;           // blank, or the option the main menu acts on
extern bool quitRequested;        // the user cancelled: ends sign-in and the menus

}  // namespace app
