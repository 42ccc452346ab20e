// SPDX-License-Identifier: GPL-3.0-or-later
// Giving back a held history failure.
#include "storage/history_hold.h"

#include <utility>

namespace storage {

std::optional<platform::FileProblem> HistoryFailureHold::Release() {
  holding = false;
  return std::exchange(held, std::nullopt);
}

}  // namespace storage
