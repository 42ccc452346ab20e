// Program-wide state with its start values.
#include "app/program_state.h"

namespace app {

uint8_t startAttr = 0x07;
std::string blankLine(80, ' ');
std::string userName;
std::string lessonDrive;
std::string lessonFileName;
std::string historyFileName;
char menuChoice = ' ';
bool quitRequested = false;

}  // namespace app
