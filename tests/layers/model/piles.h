// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the ground floor of the layers check fixture.
#pragma once
