// SPDX-License-Identifier: GPL-3.0-or-later
// The vocabulary tool stands on storage; the session is beside it, not below.
#include "storage/records.h"
  #  include "session/session.h"
