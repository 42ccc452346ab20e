// A room of the fixture's ground floor above the clock.
#pragma once

#include "platform/clock/clock.h"
