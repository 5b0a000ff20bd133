#pragma once
// The one gate through which a level of the normal road starts, from Home or
// from the level screen: without a life or unlimited-life time the lives
// popup opens instead; otherwise the per-level state is reset and the level
// scene loads.

#include <functional>

namespace game {

/// Where a start comes from: Home starts a level at its first step, the level screen keeps the step under way.
enum class LevelStartFrom { Home, Game };

/// True when the level starts. Without lives `openLives` is called (the scene's lives popup, place "StartGame").
bool StartLevelGate(LevelStartFrom from, const std::function<void()>& openLives);

}  // namespace game
