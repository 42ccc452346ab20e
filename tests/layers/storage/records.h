// SPDX-License-Identifier: GPL-3.0-or-later
// The records header of the fixture's storage.
#pragma once

#include "model/piles.h"
