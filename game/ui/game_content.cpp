/*
 * Hands the game's sprites to the 2D renderer and its sound clips to the audio subsystem. The two
 * subsystems are looked up separately, and the content of one that the context lacks is skipped
 * without an error.
 */
#include "game/ui/game_content.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "engine/render/renderer_2d.h"
#include "game/board/board_sprites.h"
#include "game/board/element_sprites.h"
#include "game/core/game_sounds.h"
#include "game/progression/badge_catalogue.h"
#include "game/progression/zidud_skin_characters.h"
#include "game/server/leaderboard_sprites.h"
#include "game/server/profile_sprites.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_scenery.h"
#include "game/ui/views/jetpack_figures.h"
#include "game/ui/views/race_ship_figure.h"

namespace game {

void RegisterGameContent(engine::Context& context) {
  // Just the sprite groups depend on the renderer: a context with audio alone still gets its
  // sounds below.
  if (auto* renderer = context.GetSubsystem<engine::Renderer2D>()) {
    RegisterBoardSprites(renderer->sprites());
    RegisterElementSprites(renderer->sprites());
    kit::RegisterKitSprites(renderer->sprites());
    RegisterProfileSprites(renderer->sprites());
    RegisterZidudSkinSprites(renderer->sprites());
    RegisterBadgeSprites(renderer->sprites());
    RegisterCardSprites(renderer->sprites());
    RegisterLeaderboardSprites(renderer->sprites());
    RegisterRaceShipSprites(renderer->sprites());
    kit::RegisterScenerySprites(renderer->sprites());
    RegisterJetpackSprites(renderer->sprites());
  }
  // A clip is registered as a name with its `compose` source, so a new entry in GameSounds() needs
  // no change here.
  if (auto* audio = context.GetSubsystem<engine::Audio>())
    for (const GameSound& sound : GameSounds()) audio->RegisterClipSource(sound.name, sound.compose);
}

}  // namespace game
