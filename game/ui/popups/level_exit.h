#pragma once
// What leaving a running level from the pause popup or the quit confirmation
// books: the level failure analytics, the attempt's run-time marks, the
// interstitial that may come first, and, for the quit, the end of the streak
// and of the level's scores.

#include <cstdint>
#include <functional>
#include <string>

namespace game::level_exit {

/// Sends level_fail for the level being left (the stage from isNextLevel; never a loss on time).
void SendLevelFail(std::int32_t duration, std::int32_t retryStage);
/// The attempt is over: step 1 is next and no never-give-up pack is bought for it.
void ClearAttempt();
/// Runs `then` at once below saved level level_show_inter - 1; from there after an interstitial of
/// `placement`, whose end also counts a loss for the interstitial capping.
void AfterInterstitial(const std::string& placement, std::function<void()> then);
/// The win streak and the wins-in-a-row quests end and the level is marked as retried; the level's pass wood and treasure scores are dropped.
void EndStreakAndScores();
/// Seconds played and retries of the step, as the level screen counts them from its countdown.
std::int32_t PlayDuration();
std::int32_t Retries();

}  // namespace game::level_exit
