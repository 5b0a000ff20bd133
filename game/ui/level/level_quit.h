#pragma once
// Quitting the app in the middle of a level counts as leaving it: the win
// streak ends and the level is marked as retried. A mark saved while a level
// is at stake lets the launch after a killed app book that quit too, once.

namespace game::level_quit {

/// The preference key of the mark.
inline constexpr const char* kAtStakeKey = "levelAtStake";

/// A level of the road is under way: the mark is written at once.
void MarkAtStake();
/// The level is won or left through the game's own paths: nothing is left to book.
void ClearStake();
/// The app quits mid-level: the loss's bookkeeping and the cleared mark, saved together.
void BookQuit();
/// At launch: a mark left by a killed app books its quit. True when it did.
bool BookKilledLevel();

}  // namespace game::level_quit
