// SPDX-License-Identifier: GPL-3.0-or-later
// The clock room, at the bottom of the fixture's ground floor, reaching up to a room above it.
#pragma once

#include "platform/files/save.h"
