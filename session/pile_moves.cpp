// SPDX-License-Identifier: GPL-3.0-or-later
// The learner's pile moves through the lesson file rewrites.
#include "session/pile_moves.h"

#include "session/file_failure.h"
#include "session/history_lines.h"
#include "session/learner_lock.h"
#include "session/settings.h"
#include "storage/pile_moves.h"

namespace session {

// Runs a pile change in a fixed order: confirm the learner's lock, rewrite the lesson file, then
// log. KeepLearnerLock and Checked both end the program on failure, so the log lines are reached
// only after a successful rewrite. The storage calls get the session's header and random
// generator, so the header in memory and the file change in the same step.
void ApplySessionTypeChange(session::Session& s, int oldType, int newType, int groupSize, uint8_t order,
                            std::span<const std::string> changeLines) {
  KeepLearnerLock(s);
  const int kind = Checked(
      storage::ApplySessionTypeChange(s.lessonFileName, s.header, oldType, newType, groupSize, order, s.random));
  for (const std::string& line : changeLines) AppendHistory(s, line);
  // The storage call's result is used directly as the index into MoveMessages, so it must stay
  // within 0 to 3; a new move kind needs a message there too.
  AppendHistory(s, HistoryLine({{19, MoveMessages[static_cast<size_t>(kind)]}}));
}

void RegroupPile(session::Session& s, int pile, int session, uint8_t order, int groupSize,
                 std::span<const std::string> changeLines) {
  KeepLearnerLock(s);
  // No move line follows here, as words are regrouped within one pile; the caller's lines are the
  // whole record.
  Checked(storage::RegroupPile(s.lessonFileName, s.header, pile, session, order, groupSize, s.random));
  for (const std::string& line : changeLines) AppendHistory(s, line);
}

}  // namespace session
