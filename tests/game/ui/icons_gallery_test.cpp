// The kit's icons where players meet them: a sheet of every icon, lit and
// greyed; Home's feature buttons; the booster bar with locked and earned
// boosters; the start screen's locked tiles. And the rules behind them: every
// feature button, booster, currency and reward kind has its own icon, and the
// booster bar's buttons never cover each other.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/button.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/ui/form_game_2.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/level/booster_catalogue.h"
#include "game/ui/level/popup_tutorial.h"
#include "game/ui/treasures/popup_treasure_track.h"
#include "game/store/offers/pack_popups.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"

namespace game {
namespace {

using nembrix::testing::StepUntil;

// Every icon in rows of six, then the boosters greyed as a locked one shows.
void IconSheet(GalleryRun& run) {
  engine::Context& ctx = Open(run, false).ctx();
  engine::Transform& sheet = SheetCanvas(ctx);
  const auto place = [&ctx, &sheet](int i, std::string_view sprite) {
    const engine::Vec2 at{-150 + 60.f * static_cast<float>(i % 6), 280 - 58.f * static_cast<float>(i / 6)};
    kit::AddImage(ctx, "Icon" + std::to_string(i), sheet, {{0.5f, 0.5f}, at, {50, 50}}, sprite);
  };
  int i = 0;
  for (kit::IconKind kind : kit::kAllIcons) place(i++, kit::IconSprite(kind));
  i = (i + 5) / 6 * 6;
  for (kit::IconKind kind : {kit::IconKind::Undo, kit::IconKind::AddHoleKey, kit::IconKind::Unscrew,
                             kit::IconKind::Hammer, kit::IconKind::Lightning, kit::IconKind::Hourglass})
    place(i++, kit::IconSpriteGreyed(kind));
}

// The level screen of a player on `level` (1-based), in the step given.
TestApp& LevelAt(GalleryRun& run, int level, bool stepTwo) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  SaveData& data = *DataManager::LiveData();
  data.level = level - 1;
  data.isNextLevel = stepTwo;
  data.hasTut = true;
  data.tl_undo = 2;
  UIManager::instance->formGame_2->SetUp();
  app.advance(1);
  return app;
}

// Home at level 41 with internet time known, the pass and the event seen: every side button its gate opens shows.
void HomeWithEveryFeature(GalleryRun& run) {
  TestApp& app = OpenOnHome(run, [](SaveData& saved) {
    saved.level = 40;
    saved.tutorialMasterPass = true;
    saved.showEvent_crazysummer2024 = true;
  });
  // Internet time known: the device's own, as of now.
  GameManager& central = *GameManager::instance;
  central.datetimeInternet = central.GetTimeLocal();
  central.realtimeGetInternet = app.ctx().frameClock().Now();
  FormHome& home = *UIManager::instance->formHome;
  home.formHome_2->SetUpFeatureButtons();
  app.advance(3);
  // The week's treasure and the event's packs greet the visit: this picture is of the buttons under them.
  if (home.popupZidudTreasure) home.popupZidudTreasure->gameObject().SetActive(false);
  if (home.formHome_2->popupEventPack) home.formHome_2->popupEventPack->gameObject().SetActive(false);
}

// The start screen before either of its boosters opens.
void StartScreenLocked(GalleryRun& run) {
  OpenOnHome(run);
  DataManager::LiveData()->level = 4;
  UIManager::instance->formHome->Btn_playOpenWinStreak();
  run.app->advance(0.5);
}

const GalleryEntry kIconGallery[] = {
    {"icons_sheet", IconSheet},
    {"icons_level_1", [](GalleryRun& run) { LevelAt(run, 1, false); }},
    {"icons_level_3", [](GalleryRun& run) { LevelAt(run, 3, false); }},
    {"icons_level_5_step_2", [](GalleryRun& run) { LevelAt(run, 5, true); }},
    {"icons_home_features", HomeWithEveryFeature},
    {"icons_start_locked", StartScreenLocked},
};

INSTANTIATE_TEST_SUITE_P(Icons, Gallery, ::testing::ValuesIn(kIconGallery), GalleryName);

// ---- Every thing a player meets has its own drawn icon ----

TEST(Icons, EveryKindHasItsOwnSpriteLitAndGreyed) {
  GalleryRun run;
  engine::SpriteRegistry& sprites = Open(run, false).ctx().GetSubsystem<engine::Renderer2D>()->sprites();
  std::set<std::string_view> names;
  for (kit::IconKind kind : kit::kAllIcons) {
    const int k = static_cast<int>(kind);
    ASSERT_FALSE(kit::IconSprite(kind).empty()) << k;
    EXPECT_TRUE(names.insert(kit::IconSprite(kind)).second) << k << " shares a sprite";
    for (std::string_view name : {kit::IconSprite(kind), kit::IconSpriteGreyed(kind)}) {
      const engine::Sprite* sprite = sprites.Find(name);
      ASSERT_NE(sprite, nullptr) << name;
      EXPECT_FALSE(sprite->mesh.empty()) << name << " draws nothing";
    }
  }
}

TEST(Icons, EveryRewardKindShowsAnIconOfItsOwn) {
  // A kind that fell to a shared fallback would meet another kind's icon here.
  std::set<kit::IconKind> seen;
  for (int type = static_cast<int>(RewardType::TICKET); type <= static_cast<int>(RewardType::NOADS); ++type)
    EXPECT_TRUE(seen.insert(kit::RewardIcon(static_cast<RewardType>(type))).second)
        << "reward kind " << type << " shares its icon";
}

TEST(Icons, EveryBoosterAndCurrencyHasAnIconOfItsOwn) {
  std::set<kit::IconKind> boosters;
  for (std::int32_t b = 0; b < kBoosterCount; ++b) EXPECT_TRUE(boosters.insert(Booster(b).icon).second) << b;
  // The start screen's two boosters and the currencies (gold, lives, the pass's wood, tickets).
  const kit::IconKind others[] = {kit::IconKind::Lightning, kit::IconKind::Hourglass, kit::IconKind::Gold,
                                  kit::IconKind::Life,      kit::IconKind::Wood,      kit::IconKind::Ticket};
  for (kit::IconKind kind : others) EXPECT_TRUE(boosters.insert(kind).second) << static_cast<int>(kind);
}

// Home's side-column feature buttons are known by their width and the name band at their foot; every one of them and every tab shows an icon.
TEST(Icons, EveryHomeFeatureButtonAndTabShowsItsIcon) {
  GalleryRun run;
  OpenOnHome(run);
  FormHome_2& bar = *UIManager::instance->formHome->formHome_2;
  engine::Transform& screen = *bar.obj_buttonSpin->transform().parent()->parent();
  const float sideButton = engine::RequireRectTransform(*bar.obj_buttonSpin).sizeDelta().x;
  std::vector<engine::Transform*> buttons;
  for (const char* column : {"LeftColumn", "RightColumn"})
    for (engine::Transform* child : screen.Find(column)->children())
      if (child->gameObject().GetComponent<engine::Button>() &&
          engine::RequireRectTransform(child->gameObject()).sizeDelta().x == sideButton && child->Find("Foot"))
        buttons.push_back(child);
  for (engine::Transform* tab : bar.muneBar_rect->transform().children())
    if (tab->gameObject().GetComponent<engine::Button>()) buttons.push_back(tab);
  EXPECT_GE(buttons.size(), 16u) << "eleven features, the store's two and three tabs";
  std::set<std::string> icons;
  for (engine::Transform* button : buttons) {
    const std::string name = button->gameObject().name();
    engine::Transform* icon = button->Find("Icon");
    ASSERT_NE(icon, nullptr) << name << " has no icon";
    const std::string sprite = icon->gameObject().GetComponent<engine::UiImage>()->sprite;
    EXPECT_FALSE(sprite.empty()) << name;
    // The two weekly treasures share a place but not a look.
    EXPECT_TRUE(icons.insert(sprite).second) << name << " looks like another button";
  }
}

// ---- The booster bar ----

struct BarCase {
  int level;
  bool stepTwo;
};

class BoosterBar : public ::testing::TestWithParam<BarCase> {};

// The screen rects of the bar's shown buttons and locked tiles.
std::vector<engine::ScreenRect> ShownSlots(FormGame_2& hud) {
  std::vector<engine::ScreenRect> shown;
  for (const BoosterSlot* slot : {&hud.undoBtn, &hud.addHole, &hud.zidudBtn, &hud.hammerBtn}) {
    engine::Button* button = slot->button.get();
    for (engine::GameObject* face : {slot->lock.get(), button ? &button->gameObject() : nullptr})
      if (face && face->activeInHierarchy()) shown.push_back(engine::RequireRectTransform(*face).screenRect());
  }
  return shown;
}

void ExpectApartAndOnScreen(const std::vector<engine::ScreenRect>& shown) {
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const engine::ScreenRect& a = shown[i];
    EXPECT_GE(a.x, 0);
    EXPECT_LE(a.x + a.width, 360);
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const engine::ScreenRect& b = shown[j];
      const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << "slots " << i << " and " << j << " overlap";
    }
  }
}

TEST_P(BoosterBar, NoTwoShownButtonsOrLockedTilesOverlapAndAllStayOnScreen) {
  GalleryRun run;
  LevelAt(run, GetParam().level, GetParam().stepTwo);
  const std::vector<engine::ScreenRect> shown = ShownSlots(*UIManager::instance->formGame_2);
  ASSERT_GE(shown.size(), 3u) << "the bar shows its boosters, earned or locked";
  ExpectApartAndOnScreen(shown);
}

TEST(BoosterBarUnlock, TheClaimedHammerTakesItsLocksPlaceAndTheBarStaysApart) {
  GalleryRun run;
  TestApp& app = LevelAt(run, 8, false);
  FormGame_2& hud = *UIManager::instance->formGame_2;
  SaveData& data = *DataManager::LiveData();
  data.isNextLevel = true;
  data.hasTut = false;
  data.unlockBoosterIndex = 3;
  hud.SetUp();
  app.step();
  ASSERT_TRUE(hud.popupTutorial->gameObject().activeSelf()) << "step 2 of level 8 brings the hammer";
  const engine::ScreenRect lock = engine::RequireRectTransform(*hud.hammerBtn.lock).screenRect();
  hud.popupTutorial->Btn_claim(FormGame_2::kHammer);
  app.advance(2);
  ASSERT_TRUE(hud.hammerBtn.button->gameObject().activeSelf());
  EXPECT_FALSE(hud.hammerBtn.lock->activeSelf());
  EXPECT_EQ(engine::RequireRectTransform(hud.hammerBtn.button->gameObject()).screenRect().x, lock.x);
  const std::vector<engine::ScreenRect> shown = ShownSlots(hud);
  EXPECT_EQ(shown.size(), 4u);
  ExpectApartAndOnScreen(shown);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoosterBar,
                         ::testing::Values(BarCase{1, false}, BarCase{3, false}, BarCase{3, true}, BarCase{5, true},
                                           BarCase{8, false}, BarCase{8, true}, BarCase{20, false},
                                           BarCase{20, true}),
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                           return "Level" + std::to_string(info.param.level) + (info.param.stepTwo ? "StepTwo" : "");
                         });

}  // namespace
}  // namespace game
