// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture's session, above what the vocabulary tool stands on.
#pragma once
