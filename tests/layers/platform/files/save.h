// SPDX-License-Identifier: GPL-3.0-or-later
// A room of the fixture's ground floor above the clock.
#pragma once

#include "platform/clock/clock.h"
