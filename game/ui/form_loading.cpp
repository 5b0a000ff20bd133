#include "game/ui/form_loading.h"

#include "engine/core/context.h"
#include "engine/scene/scene_manager.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/ui/scenes.h"

namespace game {
namespace {

// Boosters a marketing build starts with.
constexpr std::int32_t kMarketingBoosters = 500;

}  // namespace

void FormLoading::OnLoadDataComplete() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  const bool firstLaunch = data->isFirstStart && data->level == 0;
  if (firstLaunch) {
    if (!data->setStartGold) {
      data->gold = GameManager::Exists() ? GameManager::instance->start_gold : data->gold;
      data->setStartGold = true;
      if (GameConfig::isMkt)
        for (std::int32_t* stock : {&data->tl_hammer, &data->tl_punching, &data->tl_unscrew, &data->tl_undo})
          *stock = kMarketingBoosters;
    }
    data->level1Sumads = true;
    data->isFirstStart = false;
    DataManager::instance->SaveData();
  }
  const char* next = SceneName(firstLaunch ? Scene::Game : Scene::Home);
  // Until the home screen exists, every start opens the board on the saved level.
  if (!context().scenes().Has(next)) next = SceneName(Scene::Game);
  if (context().scenes().Has(next)) context().scenes().LoadScene(next);
  else engine::log::Info("Loading done; the {} scene is not built yet", next);
}

}  // namespace game
