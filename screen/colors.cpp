// The colour scheme in force.
#include "screen/colors.h"

namespace screen {

ColorScheme currentColors = defaultColors;

}  // namespace screen
