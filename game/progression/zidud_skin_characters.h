#pragma once
// The game's screw characters and its skin catalogue: what the scene gives
// the skin manager. The characters are drawn by code, one per skin, each
// reached by its address ("ZidudSkin_<id>"), and each skin's screw head,
// which the board's screws wear while it is equipped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"

#include "engine/fwd.h"

namespace game {

class ZidudSkinManager;

/// The character's threaded body, drawn upright in skeleton units with its point at the origin.
inline constexpr const char* kZidudBodySprite = "zidud_body";
/// One arm along +x from the shoulder, with its glove.
inline constexpr const char* kZidudArmSprite = "zidud_arm";

/// The screw character's bones: a root, the shaft standing on it, the head on the shaft and two arms.
std::vector<engine::BoneDef> ZidudCharacterBones();
/// Its drawn parts in drawing order (the arms behind the body), wearing the screw head `headSprite`.
std::vector<engine::AttachmentDef> ZidudCharacterParts(const std::string& headSprite);

/// The character at `address`, or null when there is none.
std::shared_ptr<const engine::SkeletonData> LoadZidudCharacter(std::string_view address);

/// Adds each skin's screw head and its locked card's silhouette to `registry`.
void RegisterZidudSkinSprites(engine::SpriteRegistry& registry);

/// Fills the manager's catalogue and unlock table.
void FillZidudSkinCatalogue(ZidudSkinManager& manager);

}  // namespace game
