#pragma once
// Home's side columns: the feature, offer and event buttons down each side of
// the path. Each lays out the buttons shown, top down, and wraps inward when
// its band is full, so no button ever covers another whatever is on.

#include <initializer_list>

#include "engine/core/math.h"
#include "engine/fwd.h"

namespace game {

struct HomeSideColumns {
  /// Under the profile badge, down to the play button.
  engine::Transform* left = nullptr;
  /// Under the mailbox, down to the foot of the play button.
  engine::Transform* right = nullptr;
};

HomeSideColumns AddHomeSideColumns(engine::Context& context, engine::Transform& screen);

/// On a tall phone (the home panel's height over its width above 1.88) both columns are drawn at 0.9 and space
/// their buttons out, more so above 2.0; each still reaches its foot. Nothing changes on other phones.
void FitHomeSideColumns(const HomeSideColumns& columns, engine::Vec2 panelSize);

/// Moves `buttons` into `column` in this order, after what it holds.
void PutInColumn(engine::Transform& column, std::initializer_list<engine::GameObject*> buttons);

}  // namespace game
