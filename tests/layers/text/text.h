// SPDX-License-Identifier: GPL-3.0-or-later
// A folder the floor table does not know.
#pragma once
