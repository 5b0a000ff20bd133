// The level screen opening its popups on the real triggers of a running
// level: the element tutorials of moving locks and chocolate when a step
// places them, the rating at the start of its level, the level-start banner
// of warning, hard and very hard levels; each closed as the player does.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/elements/popup_tutorial_item_ui.h"
#include "game/elements/tutorial_item_ui.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/popup_warning.h"
#include "game/ui/ui_manager.h"
#include "game/ui/scenes.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Levels of the main path (0-based) by what they hold.
constexpr int kMovingLockLevel = 15;
constexpr int kChocolateLevel = 16;
// QAManager's rate level is the 15th.
constexpr int kRatingLevel = 14;
// A level that brings no tutorial, rating or banner of its own. As an index it is 3, so the level
// number used in the banner lists is 4.
constexpr int kPlainLevel = 3;

// These paths serve two ends: tapping the button, and telling whether its popup is shown at all.
constexpr const char* kTutorialClose = "TutorialItemCanvas/Popup_tutorial_Item/Close";
constexpr const char* kRatingClose = "LevelScreenPopups/PopupRate/Frame/Panel/Close";

std::string ActiveScene(TestApp& t) {
  engine::SceneManager& scenes = t.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// Starts the game once per test and then reloads the Game scene through PlayLevel for the level
// under test, so that the popups open by the game's own triggers. Whatever decides a popup, such
// as the kinds already met or the banner lists, must be set before PlayLevel, because the decision
// falls while the level is being built.
class LevelScreenWiring : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    app_ = std::make_unique<TestApp>(std::move(options));
    ASSERT_TRUE(StepUntil(*app_, [this] { return ActiveScene(*app_) == "Game" && game::CreateLevelManager::StepReady(); }));
    // The tutorial manager gets ready on its own schedule, and tests write to its record of met
    // kinds right after SetUp.
    ASSERT_TRUE(StepUntil(*app_, [] { return game::ItemTutorialManager::instance->isInit; }));
  }

  // Plays level `index` from the start of a fresh level screen, up to the frame its step 1 is built.
  void PlayLevel(int index) {
    // Both indices are set together so that the level to build and the level recorded as current
    // agree; isNextLevel false then selects the first step.
    data().level = data().indexLevel = index;
    data().isNextLevel = false;
    // By id: the new scene's manager may be made where the old one was.
    const engine::ObjectId before = game::LevelManager::instance.id();
    game::UIManager::instance->ChangeScene(game::Scene::Game);
    // StepReady alone could still be true for the level being left. The wait therefore asks for a
    // manager with another id, with its level set, before it trusts the ready state.
    ASSERT_TRUE(StepUntil(*app_, [before] {
      const game::LevelManager* manager = game::LevelManager::instance.get();
      return manager && manager->id() != before && manager->currentLevel.get() && game::CreateLevelManager::StepReady();
    }));
  }

  // A tap on a shown button at its '/'-path, and the frame that handles it.
  void TapButton(const char* path) {
    const std::optional<engine::Vec2> at = app_->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path);
    // A path without a screen point fails the test and leaves the helper before the optional is
    // read.
    ASSERT_TRUE(at) << path << " is not shown";
    app_->ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    app_->step(2);
  }

  bool Shown(const char* path) { return app_->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path).has_value(); }
  // False for an empty reference, and also for an object that is active itself under a hidden
  // parent.
  static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

  TestApp& app() { return *app_; }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  // Two separate flags can stop play, one on the board and one on the screen. Play is free when
  // both are down.
  bool boardBlocked() { return game::GamePlay::instance->blockPlay || screen().isBlockPlay; }

  std::unique_ptr<TestApp> app_;
};

// An element, the level that first places it, its tutorial kind and the info panel that the popup
// must show for it.
struct TutorialCase {
  const char* element;
  int level;
  game::LevelType kind;
  engine::Ref<engine::GameObject> game::PopupTutorialItemUI::*info;
};

// Found by GoogleTest when it prints a parameter, so a failure names the element instead of
// dumping the bytes of the struct.
void PrintTo(const TutorialCase& c, std::ostream* out) { *out << c.element; }

class ElementTutorialOnPlacement : public LevelScreenWiring, public ::testing::WithParamInterface<TutorialCase> {};

// Walks the popup's timeline. The kind is recorded as soon as the popup opens, the info panel is
// up by 1.5 s with the close button still missing, and at about 4.5 s the button has passed its 4
// s delay and can be tapped. Closing must release the board and the clock together.
TEST_P(ElementTutorialOnPlacement, OpensOnTheStepThatPlacesTheElementAndItsCloseReturnsPlay) {
  const TutorialCase& c = GetParam();
  PlayLevel(c.level);
  app().step(3);
  game::PopupTutorialItemUI* popup = game::PopupTutorialItemUI::instance.get();
  ASSERT_TRUE(popup) << "the placed " << c.element << " open their tutorial";
  EXPECT_TRUE(game::ItemTutorialManager::instance->itemTutorialModel->Has(static_cast<std::int32_t>(c.kind)))
      << "recorded from the tutorial's start";
  EXPECT_TRUE(boardBlocked());
  app().advance(1.5);
  EXPECT_TRUE(Active(popup->*c.info)) << "the kind's info panel";
  EXPECT_TRUE(screen().isPause) << "the countdown waits";
  EXPECT_FALSE(Shown(kTutorialClose)) << "the close button comes after 4 s";
  app().advance(3);
  TapButton(kTutorialClose);
  EXPECT_FALSE(popup->gameObject().activeInHierarchy());
  EXPECT_FALSE(boardBlocked());
  EXPECT_FALSE(screen().isPause);
  app().advance(1.5);
  EXPECT_TRUE(screen().isPlaying) << "the countdown runs on";
}

TEST_P(ElementTutorialOnPlacement, ShowsOnlyOnTheFirstStepThatPlacesTheElement) {
  const TutorialCase& c = GetParam();
  // Marked as met before the level is loaded, since the tutorial is decided when the step places
  // its elements.
  game::ItemTutorialManager::instance->itemTutorialModel->Add(static_cast<std::int32_t>(c.kind));
  PlayLevel(c.level);
  app().step(3);
  EXPECT_FALSE(game::PopupTutorialItemUI::instance.exists()) << "a kind already met shows nothing";
  EXPECT_FALSE(boardBlocked());
}

// Test names may not contain spaces, so the names are chosen by level instead of taken from the
// element text.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementTutorialOnPlacement,
    ::testing::Values(TutorialCase{"moving locks", kMovingLockLevel, game::LevelType::LockMove,
                                   &game::PopupTutorialItemUI::lockMoveInfo},
                      TutorialCase{"chocolate", kChocolateLevel, game::LevelType::Chocolate,
                                   &game::PopupTutorialItemUI::chocolateInfo}),
    [](const auto& info) { return info.param.level == kMovingLockLevel ? std::string("MovingLocks") : "Chocolate"; });

// The level is played twice. Closing the popup sets isRate in the save data, and the second visit
// builds a fresh screen, so that saved flag is what keeps the popup from coming back.
TEST_F(LevelScreenWiring, TheRatingOpensAtItsLevelsStartOverAStillBoardAndItsCloseReturnsPlayForGood) {
  PlayLevel(kRatingLevel);
  app().step(2);
  EXPECT_TRUE(Shown(kRatingClose)) << "the rate level's first step asks";
  EXPECT_TRUE(boardBlocked());
  EXPECT_TRUE(screen().isPause);
  TapButton(kRatingClose);
  EXPECT_FALSE(Shown(kRatingClose));
  EXPECT_TRUE(data().isRate);
  EXPECT_FALSE(boardBlocked());
  EXPECT_FALSE(screen().isPause);
  PlayLevel(kRatingLevel);
  app().step(2);
  EXPECT_FALSE(Shown(kRatingClose)) << "asked once";
}

TEST_F(LevelScreenWiring, NoRatingOnOtherLevels) {
  PlayLevel(kPlainLevel);
  app().step(2);
  EXPECT_FALSE(Shown(kRatingClose));
  EXPECT_FALSE(screen().isPause);
}

// A kind of level, how to mark a level as that kind, and the banner object expected for it. The
// mark is a plain function pointer, which the lambdas in the table can fill because they capture
// nothing.
struct BannerCase {
  const char* kind;
  // Marks level number `number` as such a level.
  void (*mark)(game::GameManager&, int number);
  engine::Ref<engine::GameObject> game::PopupWarning::*banner;
};

void PrintTo(const BannerCase& c, std::ostream* out) { *out << c.kind; }

class LevelStartBanner : public LevelScreenWiring, public ::testing::WithParamInterface<BannerCase> {};

// The banner blocks play from the moment it is requested, before it can be seen. It opens 0.6 s
// later, stays for kShowSeconds and closes without a tap, after which the countdown starts.
TEST_P(LevelStartBanner, ShowsOnItsLevelsStepAndClosesIntoTheCountdown) {
  const BannerCase& c = GetParam();
  // The lists hold level numbers counted from 1, so index 3 is marked as 4. This comes before the
  // load because the level's start reads them.
  c.mark(*game::GameManager::instance, kPlainLevel + 1);
  PlayLevel(kPlainLevel);
  game::PopupWarning* warning = screen().popupWarning->GetComponent<game::PopupWarning>();
  EXPECT_TRUE(screen().isBlockPlay) << "play waits for the banner";
  EXPECT_FALSE(warning->gameObject().activeSelf()) << "0.6 s after the request";
  app().advance(0.7);
  ASSERT_TRUE(warning->gameObject().activeSelf());
  EXPECT_TRUE(Active(warning->*c.banner));
  // The banner has been open for about 0.1 s already, so a full show time from here carries it
  // past its end.
  app().advance(game::PopupWarning::kShowSeconds);
  EXPECT_FALSE(warning->gameObject().activeSelf()) << "it closes by itself";
  EXPECT_FALSE(boardBlocked());
  app().step(2);
  EXPECT_TRUE(screen().isPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelStartBanner,
    ::testing::Values(
        BannerCase{"warning", [](game::GameManager& g, int n) { g.warningLevels.emplace().levels = {n}; },
                   &game::PopupWarning::obj_bthg},
        BannerCase{"hard", [](game::GameManager& g, int n) { g.listLevelHard = {n}; }, &game::PopupWarning::obj_hard},
        BannerCase{"very hard", [](game::GameManager& g, int n) { g.listLevelVeryHard = {n}; },
                   &game::PopupWarning::obj_very}),
    [](const auto& info) {
      std::string name = info.param.kind;
      // GoogleTest accepts letters, digits and underscores in a parameter name, so "very hard"
      // becomes "very_hard".
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(LevelScreenWiring, APlainLevelStartsWithNoBanner) {
  PlayLevel(kPlainLevel);
  // Longer than the 0.6 s before a banner opens, so a late one would be caught too.
  app().advance(1);
  EXPECT_FALSE(screen().popupWarning->activeSelf());
  EXPECT_FALSE(screen().isBlockPlay);
}

}  // namespace
}  // namespace nembrix::testing
