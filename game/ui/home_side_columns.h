#pragma once
// Home's side columns: the feature, offer and event buttons down each side of
// the path. Each lays out the buttons shown, top down, and wraps inward when
// its band is full, so no button ever covers another whatever is on.

#include <initializer_list>

#include "engine/fwd.h"

namespace game {

struct HomeSideColumns {
  /// Under the profile badge, down to the play button.
  engine::Transform* left = nullptr;
  /// Under the mailbox, down to the foot of the play button.
  engine::Transform* right = nullptr;
};

HomeSideColumns AddHomeSideColumns(engine::Context& context, engine::Transform& screen);

/// Moves `buttons` into `column` in this order, after what it holds.
void PutInColumn(engine::Transform& column, std::initializer_list<engine::GameObject*> buttons);

}  // namespace game
