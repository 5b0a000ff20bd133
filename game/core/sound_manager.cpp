/*
 * Turns cue and track requests into calls on the engine's audio subsystem. A cue is checked
 * against isSoundOn, mapped by ClipOf and played once; a track change checks only isGame, because
 * the music setting acts by muting the channel. OnStart copies both settings from the live save
 * record to the mutes, and the Change methods update record and mute together.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/context.h"
#include "game/core/data_manager.h"

namespace game {

// Null means the cue has no clip here, and PlaySound then plays nothing; otherwise the pointer is
// to a member, valid while this manager lives.
const std::string* SoundManager::ClipOf(SOUND_TYPE type) const {
  switch (type) {
    case SOUND_TYPE::ZIDUD_REMOVE: return &zidudRemoveClip;
    case SOUND_TYPE::ZIDUD_INSERT: return &zidudInsertClip;
    case SOUND_TYPE::UI_CLICK: return &uiClickClip;
    case SOUND_TYPE::POPUP_CLICK: return &popupClip;
    case SOUND_TYPE::GAME_WIN: return &gameWinClip;
    case SOUND_TYPE::BOOSTER_UNDO: return &undo_clip;
    case SOUND_TYPE::BOOSTER_REMOVE: return &remove_clip;
    case SOUND_TYPE::BOOSTER_ADDHOLE: return &addhole_clip;
    case SOUND_TYPE::CLICK_FAIL: return &clickFail_clip;
    case SOUND_TYPE::LOSE: return &lose_clip;
    case SOUND_TYPE::COUNTING_TIME: return &coutingTime_clip;
    case SOUND_TYPE::WoodBreak: return nullptr;
    case SOUND_TYPE::event_general_claim: return &eventGeneralClaim;
    case SOUND_TYPE::event_win: return &event_win;
    case SOUND_TYPE::lava_counting_user: return &lava_counting_user;
    case SOUND_TYPE::laval_counting_full: return &lava_counting_full;
    case SOUND_TYPE::lava_jumping: return &lava_jump;
    case SOUND_TYPE::lava_landing: return &lava_landing;
    case SOUND_TYPE::lava_sinking: return &lava_sinking;
  }
  return nullptr;
}

void SoundManager::PlaySound(SOUND_TYPE type) {
  const SaveData* data = DataManager::LiveData();
  if (!data || !data->isSoundOn) return;
  const std::string* clip = ClipOf(type);
  if (!clip) return;
  auto& audio = *context().GetSubsystem<engine::Audio>();
  audio.SetVolume(engine::AudioChannel::kEffects, 1);
  // The win cue plays at half the scale of the others, 0.5 against 1.
  audio.PlayOneShot(*clip, type == SOUND_TYPE::GAME_WIN ? 0.5f : 1.f);
}

void SoundManager::PlaySoundBackground(BACKGROUND_TYPE type) {
  const bool game = type == BACKGROUND_TYPE::GAME;
  // From the initial isGame = true, HOME gives game = false and starts homeBgClip; a second HOME
  // returns here, so the track is not restarted.
  if (isGame == game) return;
  isGame = game;
  context().GetSubsystem<engine::Audio>()->PlayMusic(game ? gameBgClip : homeBgClip);
}

void SoundManager::OnStart() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  auto& audio = *context().GetSubsystem<engine::Audio>();
  audio.SetMute(engine::AudioChannel::kMusic, !data->isMusicOn);
  audio.SetMute(engine::AudioChannel::kEffects, !data->isSoundOn);
}

// The mute is the inverse of the setting, and is applied even when there is no live record to hold
// it.
void SoundManager::ChangeMusicSetting(bool on) {
  if (SaveData* data = DataManager::LiveData()) data->isMusicOn = on;
  context().GetSubsystem<engine::Audio>()->SetMute(engine::AudioChannel::kMusic, !on);
}

void SoundManager::ChangeSoundSetting(bool on) {
  if (SaveData* data = DataManager::LiveData()) data->isSoundOn = on;
  context().GetSubsystem<engine::Audio>()->SetMute(engine::AudioChannel::kEffects, !on);
}

}  // namespace game
