// Home's side columns with everything on at once (both races, the Jetpack
// Ride, both treasures, every feature and offer button): no button covers
// another and none leaves the screen. Checked by the buttons' rects. The
// gallery also draws the Jetpack Ride's notice when pressed before its level.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "tests/game/ui/balloon_rise_home.h"
#include "tests/game/ui/gallery.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

struct ShownButton {
  std::string path;
  engine::ScreenRect rect;
};

std::string PathOf(const engine::Transform& t) {
  std::string path(t.gameObject().name());
  for (const engine::Transform* up = t.parent(); up; up = up->parent())
    path = std::string(up->gameObject().name()) + "/" + path;
  return path;
}

bool IsColumn(const engine::Transform* t) {
  return t && (t->gameObject().name() == "LeftColumn" || t->gameObject().name() == "RightColumn");
}

// The buttons Home shows, and whatever its side columns hold; the level path's nodes aside (the path
// scrolls under the bars).
void CollectButtons(engine::Transform& t, std::vector<ShownButton>& out) {
  if (!t.gameObject().activeInHierarchy() || t.gameObject().name() == "Path") return;
  if (t.gameObject().GetComponent<engine::Button>() || IsColumn(t.parent()))
    out.push_back({PathOf(t), engine::RequireRectTransform(t.gameObject()).screenRect()});
  if (IsColumn(t.parent())) return;
  for (engine::Transform* child : t.children()) CollectButtons(*child, out);
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Everything the side columns hold, shown: the races' panels once their own checks have run.
engine::Transform& ShowEverySideButton(TestApp& app) {
  engine::Transform& home = game::UIManager::instance->formHome->transform();
  for (const char* name : {"LeftColumn", "RightColumn"}) {
    engine::Transform* column = home.Find(name);
    EXPECT_NE(column, nullptr) << name;
    if (column)
      for (engine::Transform* button : column->children()) button->gameObject().SetActive(true);
  }
  app.step(2);
  game::HomeButtonSkyRaceUI::instance->ShowContent(true);
  game::HomeButtonSpaceMissionUI::instance->ShowContent(true);
  app.step(1);
  return home;
}

class HomeSideColumns : public HomeLaunch {};

// A phone shape Home is laid out for, and how its side columns look there: their drawn scale and the gap, in
// screen points, between two neighbours.
struct Phone {
  engine::ScreenSize size;
  float scale;
  float gap;
};

void PrintTo(const Phone& phone, std::ostream* out) { *out << phone.size.width << "x" << phone.size.height; }

// The usual 16:9; a tall one (above 1.88), whose columns are drawn smaller and spread out; a 9:19.5 one (above 2.0),
// spread out more.
const Phone kPhones[] = {
    {{360, 640}, 1, 6},
    {{360, 700}, 0.9f, 60 * 84 / 299.8f * 0.9f},
    {{360, 780}, 0.9f, 70 * 84 / 299.8f * 0.9f},
};

class HomeSideColumnsOnPhone : public HomeLaunch, public ::testing::WithParamInterface<Phone> {};

TEST_P(HomeSideColumnsOnPhone, EveryButtonShownAtOnceCoversNoOtherAndStaysOnScreen) {
  screen = GetParam().size;
  TestApp& t = LaunchOnHome(true, FarAlong);
  std::vector<ShownButton> buttons;
  CollectButtons(ShowEverySideButton(t), buttons);
  // Seven feature buttons, two treasures, the leaderboard, the gifts, three store buttons and three events.
  ASSERT_GE(buttons.size(), 19u);
  const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const engine::ScreenRect& r = buttons[i].rect;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height) << buttons[i].path;
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(Overlap(r, buttons[j].rect)) << buttons[i].path << " covers " << buttons[j].path;
  }
}

TEST_P(HomeSideColumnsOnPhone, TheColumnsTakeThePhonesScaleAndSpacing) {
  screen = GetParam().size;
  engine::Transform& home = ShowEverySideButton(LaunchOnHome(true, FarAlong));
  for (const char* name : {"LeftColumn", "RightColumn"}) {
    engine::Transform& column = *home.Find(name);
    EXPECT_FLOAT_EQ(column.localScale().x, GetParam().scale) << name;
    const engine::ScreenRect upper = engine::RequireRectTransform(column.children()[0]->gameObject()).screenRect();
    const engine::ScreenRect lower = engine::RequireRectTransform(column.children()[1]->gameObject()).screenRect();
    EXPECT_NEAR(lower.y - (upper.y + upper.height), GetParam().gap, 0.05f) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, HomeSideColumnsOnPhone, ::testing::ValuesIn(kPhones),
                         [](const ::testing::TestParamInfo<Phone>& info) {
                           return std::to_string(info.param.size.width) + "x" + std::to_string(info.param.size.height);
                         });

TEST_F(HomeSideColumns, AButtonThatGoesLeavesNoGapInItsColumn) {
  TestApp& t = LaunchOnHome();
  engine::Transform& home = ShowEverySideButton(t);
  engine::Transform& left = *home.Find("LeftColumn");
  engine::GameObject& first = left.children()[0]->gameObject();
  engine::GameObject& second = left.children()[1]->gameObject();
  const float top = engine::RequireRectTransform(first).screenRect().y;
  first.SetActive(false);
  t.step(1);
  EXPECT_FLOAT_EQ(engine::RequireRectTransform(second).screenRect().y, top);
}

}  // namespace
}  // namespace nembrix::testing

namespace game {
namespace {

// Home far along and online, with every side button on at once.
void HomeEveryButton(GalleryRun& run) {
  TestApp& first = Open(run, true);
  ASSERT_TRUE(StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  nembrix::testing::FarAlong(*DataManager::LiveData());
  DataManager::instance->SaveData();
  TestApp& app = Open(run, true);
  ASSERT_TRUE(StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  GameManager::instance->realtimeGetInternet = app.ctx().time.realtimeSinceStartup + 1;
  GameManager::instance->datetimeInternet = engine::DateTime::FromCivil(2026, 1, 15, 9);
  app.advance(2);
  // The limited offer's window, five hours from its end.
  QAManager::instance->timeLeftLimitedOffer = 5 * 3600;
  engine::Transform& home = UIManager::instance->formHome->transform();
  // The visit's invitations closed as they come: the picture is of the buttons.
  for (int round = 0; round < 6; ++round) {
    for (engine::Transform* shown : home.parent()->children())
      if (shown->gameObject().name().starts_with("Popup")) shown->gameObject().SetActive(false);
    app.advance(1.5);
  }
  for (const char* name : {"LeftColumn", "RightColumn"})
    for (engine::Transform* button : home.Find(name)->children()) button->gameObject().SetActive(true);
  app.step(2);
  HomeButtonSkyRaceUI::instance->ShowContent(true);
  HomeButtonSpaceMissionUI::instance->ShowContent(true);
  app.step(2);
}

// The Jetpack Ride pressed before its level: the notice tells the level it opens at.
void HomeJetpackLocked(GalleryRun& run) {
  HomeButtonBalloonRise& button = BalloonRiseOnHome(run);
  BalloonRiseManager::instance->balloonRiseAssetsData.balloonRiseAssetsModel.level = 45;
  button.EventAction();
  run.app->advance(1);
}

const GalleryEntry kHomeColumns[] = {{"home_every_button", HomeEveryButton}, {"home_jetpack_locked", HomeJetpackLocked}};

INSTANTIATE_TEST_SUITE_P(HomeColumns, Gallery, ::testing::ValuesIn(kHomeColumns), GalleryName);

}  // namespace
}  // namespace game
