/*
 * Picks the live manager afresh on each call, so cues fall to one shared silent object whenever no
 * manager is present.
 */
#include "game/core/sound_service.h"

#include "game/core/sound_manager.h"

namespace game {
namespace {

class SilentSound final : public SoundService {
 public:
  void PlaySound(SOUND_TYPE) override {}
  void PlaySoundBackground(BACKGROUND_TYPE) override {}
  void OnStart() override {}
};

}  // namespace

SoundService& Sound() {
  static SilentSound silent;
  if (SoundManager* live = SoundManager::instance.get()) return *live;
  return silent;
}

}  // namespace game
