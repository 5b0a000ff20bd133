#pragma once
// The game's screw characters and its skin catalogue: what the scene gives
// the skin manager. The characters are drawn by code, one per skin, each
// reached by its address ("ZidudSkin_<id>"), and each skin's screw head,
// which the board's screws wear while it is equipped.

#include <memory>
#include <string_view>

#include "engine/fwd.h"

namespace game {

class ZidudSkinManager;

/// The character at `address`, or null when there is none.
std::shared_ptr<const engine::SkeletonData> LoadZidudCharacter(std::string_view address);

/// Adds each skin's screw head and its locked card's silhouette to `registry`.
void RegisterZidudSkinSprites(engine::SpriteRegistry& registry);

/// Fills the manager's catalogue and unlock table.
void FillZidudSkinCatalogue(ZidudSkinManager& manager);

}  // namespace game
