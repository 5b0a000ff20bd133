// Home's feature buttons: which ones the saved level calls for, and that the
// ones needing the network go while it is away.

#include <vector>

#include "engine/core/game_object.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/network_checker.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"

namespace game {
namespace {

// Saved level indexes from which each button shows.
constexpr std::int32_t kPassAbove = 7;
// Inclusive, unlike the Above limits: level 30 already passes here, while kPassAbove first lets
// level 8 through.
constexpr std::int32_t kEndlessFrom = 30;
// An endlessIndex of 19 still shows the Vault button; at 20 it goes.
constexpr std::int32_t kEndlessRounds = 20;
constexpr std::int32_t kDailyAbove = 2;
constexpr std::int32_t kSpinAbove = 3;
// The three event packs are indexes 0 to 2.
constexpr std::int32_t kLastEventPack = 2;

void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// Without a NetworkChecker, known internet time alone counts as online; without a GameManager the
// answer is offline.
bool FormHome_2::Online() {
  const GameManager* central = GameManager::instance.get();
  const NetworkChecker* network = NetworkChecker::instance.get();
  return central && central->InternetTimeKnown() && (!network || network->IsConnected());
}

// Holds a reference to the form's own button member, so a list of gates is for use at once, while
// the form lives.
struct FormHome_2::FeatureGate {
  const engine::Ref<engine::GameObject>& button;
  bool open;
};

std::vector<FormHome_2::FeatureGate> FormHome_2::FeatureGates() const {
  const SaveData* data = DataManager::LiveData();
  // The event pack reads its saved index afresh, so moving past pack 2 closes its gate even before
  // SetUpFeatureButtons runs again.
  return {
      {obj_buttonLavaQuest, canShowLava},
      {obj_buttonMasterPass, canShowMasterPass},
      {obj_challenge, canShowChallenge},
      {obj_buttonDaily, canShowDaily},
      {obj_buttonEndless, canShowEndless},
      {obj_buttonValentine, canShowEventPack && data && data->index_crazysummer2024 <= kLastEventPack},
  };
}

// Sets the canShow flags that FeatureGates reads. Without a save or a GameManager it leaves flags
// and buttons as they were.
void FormHome_2::SetUpFeatureButtons() {
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  canShowLava = data->level >= central->level_unlock_lava;
  canShowMasterPass = data->level > kPassAbove;
  canShowEventPack = data->showEvent_crazysummer2024 && data->index_crazysummer2024 <= kLastEventPack;
  canShowEndless = data->level >= kEndlessFrom && data->endlessIndex < kEndlessRounds;
  canShowDaily = data->level > kDailyAbove;
  // The saved level is an index, hence the minus one: with level_show_challenge at 10, the button
  // shows from index 9.
  canShowChallenge = data->level >= central->level_show_challenge - 1;
  // Spin and the leaderboard have no gate, so ShowFeatureButtons leaves them alone when the
  // network goes.
  Set(obj_buttonSpin, data->level > kSpinAbove);
  Set(obj_buttonLeaderboard, !central->countryRecordsWinScore.empty());
  // Closed gates are hidden here because ShowFeatureButtons, while online, touches just the open
  // ones.
  for (const FeatureGate& gate : FeatureGates())
    if (!gate.open) Set(gate.button, false);
  ShowFeatureButtons();
}

void FormHome_2::ShowFeatureButtons() {
  // Asked once, so all the buttons follow the same answer.
  const bool online = Online();
  // Offline they all go; online each comes back by its gate.
  for (const FeatureGate& gate : FeatureGates())
    if (!online) Set(gate.button, false);
    else if (gate.open) Set(gate.button, true);
}

bool FormHome_2::TreasureRunHoldsHome() {
  // A weekly treasure's reward run holds Home until it has paid out.
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  return treasures && treasures->runningAnim;
}

// Returns whether the opener may go on. A press during a treasure run is dropped without a sound;
// one refused for missing internet time clicks first and then opens the no-internet popup.
bool FormHome_2::FeaturePressed(bool needsInternet) {
  if (TreasureRunHoldsHome()) return false;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  const GameManager* central = GameManager::instance.get();
  if (needsInternet && !(central && central->InternetTimeKnown())) {
    if (FormHome* home = formHome.get()) home->OpenPopupNoInternet();
    return false;
  }
  return true;
}

}  // namespace game
