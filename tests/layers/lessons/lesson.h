// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson header the fixture's storage reaches up to.
#pragma once

#include "storage/records.h"
