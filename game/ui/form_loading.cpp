#include "game/ui/form_loading.h"

#include <string>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/level/level_quit.h"

namespace game {
namespace {

// Boosters a marketing build starts with.
constexpr std::int32_t kMarketingBoosters = 500;
// Seconds between two looks at the scene load.
constexpr float kLoadPollSeconds = 0.1f;

}  // namespace

void FormLoading::Start() {
  engine::Ref<engine::RectTransform> fill = fillImage;
  context()
      .tweens()
      .Float(0, 1, loadDuration,
             [fill](float progress) {
               if (engine::RectTransform* bar = fill.get())
                 bar->SetSizeDelta({kFillStartWidth + kFillGrowth * progress, kFillHeight});
             })
      .SetEase(loadingCurve)
      .SetTarget(gameObject())
      .OnComplete([this] { completeDelay = true; });
}

void FormLoading::OnLoadDataComplete() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // A level the app was killed in is booked as quit before anything reads the streak.
  level_quit::BookKilledLevel();
  GameManager* central = GameManager::instance.get();
  Scene next = Scene::Home;
  if (!data->isFirstStart || data->level != 0) {
    engine::Prefabs& templates = context().prefabs();
    if (!homePopupController_ && templates.Has(kHomePopupControllerTemplate))
      homePopupController_ = &context().Instantiate(kHomePopupControllerTemplate);
    // Set again on every Home launch: launches at level 0 alternate between Game and Home.
    data->isFirstStart = true;
    if (central) central->oldLevel = data->level;
    ShowBanner();
  } else {
    data->level1Sumads = true;
    if (!data->setStartGold) {
      data->setStartGold = true;
      if (central) data->gold = central->start_gold;
      if (GameConfig::isMkt)
        for (std::int32_t* stock : {&data->tl_hammer, &data->tl_punching, &data->tl_unscrew, &data->tl_undo})
          *stock = kMarketingBoosters;
    }
    data->isFirstStart = false;
    if (central) {
      central->showOfferSessionStart = true;
      central->oldLevel = 0;
    }
    ShowBanner();
    DataManager::instance->SaveData();
    next = Scene::Game;
  }
  StartRoutine(IELoadScene(next));
  Analytics().LogScene("loading", std::to_string(data->level + 1));
}

// The ad front itself leaves the banner out after a no-ads purchase, during a VIP pass and during the limited
// offer's ad removal.
void FormLoading::ShowBanner() {
  AdsManager* ads = AdsManager::Ins.get();
  if (ads && !ads->isMkt) ads->ShowBanner();
}

engine::Routine FormLoading::IELoadScene(Scene newScene) {
  std::shared_ptr<engine::SceneLoadOperation> load = context().scenes().LoadSceneAsync(SceneName(newScene));
  load->allowSceneActivation = false;
  while (!load->isDone() && load->progress() < 0.9f) co_await engine::WaitSeconds{kLoadPollSeconds};
  co_await engine::EndOfFrame{};
  co_await engine::WaitUntil{[this] { return completeDelay; }};
  load->allowSceneActivation = true;
}

}  // namespace game
