// The element tutorial schedule and its popup on a built step: which kind is
// presented, when it is recorded, the presentation's timeline, the settings
// popup holding the panel back, and a second presentation after a close.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/elements/element_tutorial_seams.h"
#include "game/elements/item_tutorial_manager.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/elements/popup_tutorial_item_ui.h"
#include "game/elements/tutorial_info_animators.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/elements/tutorial_item_ui.h"
#include "game/elements/tack_rope.h"
#include "game/elements/zidud_rope_item_info.h"
#include "game/ui/kit/kit_line.h"
#include "game/level/level_data.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

using game::PoolType;
using game::PopupTutorialItemUI;
using Pooled = std::vector<engine::Ref<game::BasePool>>;

// Finished tutorials are recorded as the integer value of their LevelType. For the key this is 2,
// which is why the stored text in the first test reads {"finishTut":[2]}.
constexpr std::int32_t kKey = static_cast<std::int32_t>(game::LevelType::ItemKey);
constexpr std::int32_t kStickyMove = static_cast<std::int32_t>(game::LevelType::StickyBombMove);

// Presentations are driven on a built step through the control singleton. A test makes pooled
// objects, hands them to CheckTutorial or one of the narrower checks, moves the clock with At and
// then reads the popup, the highlight copies and the pause flags. Nothing here waits for real
// time, so each expected moment depends only on how far At has advanced the application.
class ElementTutorialTest : public BoardTest {
 protected:
  // The board is built before the tutorial manager exists, so the presentation a test sees comes
  // from its own call and not from the build. The manager then gets an empty record, a schedule
  // with status 1 and its ready flag by hand, and each test starts with no tutorial recorded.
  void SetUp() override {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true)};
    step.ironModes = {PlateAt(7, 0, 0)};
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
    ASSERT_TRUE(BuildReady(0));
    manager_ = &ctx().CreateGameObject("ItemTutorialManager").AddComponent<game::ItemTutorialManager>();
    manager_->itemTutorialModel.emplace();
    manager_->listItemTutorialRemote = game::ListItemTutorialRemote{1, {}};
    manager_->isInit = true;
    // Every object the test makes an ice screw is one, but for those listed as bare.
    game::ElementTutorialSeams::Of(ctx()).iceSprite = [this](engine::GameObject& element) -> std::optional<std::string> {
      // The list is read when the seam is called, not when it is installed, so a test can add to
      // bare_ after SetUp. Elements are matched by address, and an empty optional means that the
      // element has no ice to copy.
      for (engine::GameObject* bare : bare_)
        if (bare == &element) return std::nullopt;
      return "circle";
    };
  }

  // These accessors dereference singletons without a check. The popup in particular comes into
  // being with a presentation, so a test that expects none has to ask
  // PopupTutorialItemUI::Exists() instead of calling popup().
  game::TutorialItemInGameControl& control() { return *game::TutorialItemInGameControl::instance; }
  PopupTutorialItemUI& popup() { return *PopupTutorialItemUI::instance; }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  bool boardBlocked() { return game::GamePlay::instance->blockPlay; }

  // A pooled board object of a kind, at a board point.
  game::BasePool& Element(PoolType kind, float x) {
    // The object carries only a GameUnit with its kind set. It is parented to the board root and
    // then placed.
    engine::GameObject& object = ctx().CreateGameObject("Element", &root().transform());
    object.transform().SetPosition({x, 0, 0});
    auto& unit = object.AddComponent<game::GameUnit>();
    unit.poolType = kind;
    return unit;
  }
  Pooled Elements(PoolType kind, int count) {
    Pooled made;
    // The row starts at x = -1 with a spacing of one, so three elements stand at -1, 0 and 1.
    for (int i = 0; i < count; ++i) made.push_back(&Element(kind, -1.f + static_cast<float>(i)));
    return made;
  }

  // The live, shown highlight copies of a view class.
  template <class View>
  int Copies() {
    int shown = 0;
    // A copy that exists but is switched off, itself or through a parent, adds nothing. That lets
    // a hidden copy and a destroyed one both read as zero.
    for (View* view : ctx().FindObjectsOfType<View>()) shown += view->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  }
  // An unset reference counts as not shown, so a false result does not tell a missing object from
  // a hidden one.
  bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  bool CloseShown() { return popup().btnClose && popup().btnClose->gameObject().activeInHierarchy(); }
  // The handler is invoked directly, without a pointer hit, so this works even while the button is
  // hidden. A test that cares whether the player could press it checks CloseShown first.
  void PressClose() { popup().btnClose->onClick.Invoke(); }

  // Advances the frame clock to `seconds` after the presentation started.
  void At(double seconds) {
    // Only the difference from the last call is advanced, so At(0.05) followed by At(0.55) moves
    // the clock by 0.5 s. Calls must therefore come in rising order, and elapsed_ is not reset by
    // a close: later presentations in the same test are timed from the first one's start.
    app().advance(seconds - elapsed_);
    elapsed_ = seconds;
  }

  game::ItemTutorialManager* manager_ = nullptr;
  // Elements for which the ice seam answers with nothing. The pointers are not owned.
  std::vector<engine::GameObject*> bare_;
  double elapsed_ = 0;
};

TEST_F(ElementTutorialTest, KeysAndIceInOneStepPresentTheKeysAloneRecordedFromTheStart) {
  // The ice comes first in the list, so the key being presented shows that the choice does not
  // simply follow the order of the elements.
  Pooled both = Elements(PoolType::IceZidud, 2);
  both.push_back(&Element(PoolType::Key, 1));
  control().CheckTutorial(root(), both);
  EXPECT_TRUE(control().checkTut);
  EXPECT_EQ(manager_->itemTutorialModel->finishTut, std::vector<std::int32_t>{kKey});
  EXPECT_EQ(ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::ItemTutorialManager::kSaveKey),
            R"({"finishTut":[2]})")
      << "stored as the tutorial starts, before any close";
  // By four seconds the copies are out, so a copy of the ice would have been counted here had both
  // kinds been presented together.
  At(4);
  EXPECT_EQ(Copies<game::TutorialItemKey>(), 1);
  EXPECT_EQ(Copies<game::TutorialItemIceZidud>(), 0) << "the ice waits for a later step";
  EXPECT_TRUE(Shown(popup().itemKeyInfo));
  EXPECT_FALSE(Shown(popup().itemIceZidudInfo));
}

TEST_F(ElementTutorialTest, WithTheScheduleOffAStickyBombStillGetsItsTutorial) {
  // Status 0 switches the schedule off while the manager stays ready and its record stays empty.
  manager_->listItemTutorialRemote->status = 0;
  control().CheckTutorial(root(), Elements(PoolType::Key, 1));
  EXPECT_FALSE(PopupTutorialItemUI::Exists()) << "no schedule, no popup";
  EXPECT_FALSE(boardBlocked());

  engine::GameObject& bomb = Element(PoolType::None, 0).gameObject();
  game::ElementTutorialSeams& seams = game::ElementTutorialSeams::Of(ctx());
  // Both seams answer with this one record: the first lists the bombs on the board, the second
  // looks up a single object. The lambdas hold their own copies of it, and the type Move is what
  // separates the two checks below.
  const game::StickyBombSeen seen{&bomb, game::BoomType::Move, 12};
  seams.stickyBombs = [seen] { return std::vector<game::StickyBombSeen>{seen}; };
  seams.stickyBomb = [seen](engine::GameObject&) { return std::optional<game::StickyBombSeen>{seen}; };
  // The time check runs first and must leave no trace. If it recorded anything, the list compared
  // below would hold more than the move bomb's id.
  EXPECT_FALSE(control().CheckTutItemStickyBombTime()) << "no time bomb";
  EXPECT_TRUE(control().CheckTutItemStickyBombMove());
  EXPECT_FALSE(control().checkTut) << "the sticky-bomb checks leave the schedule's flag alone";
  EXPECT_EQ(manager_->itemTutorialModel->finishTut, std::vector<std::int32_t>{kStickyMove});
  // The same bomb is still on the board, so the refusal comes from the record and not from a lack
  // of bombs.
  EXPECT_FALSE(control().CheckTutItemStickyBombMove()) << "once";
  // Nothing has advanced the clock before this, so 2.5 s is measured from the bomb's presentation.
  At(2.5);
  EXPECT_TRUE(Shown(popup().stickyBombMoveInfo));
  EXPECT_EQ(Copies<game::ItemTutorialStickyBomb>(), 1);
}

// One row of the timeline: a time since the start and what must hold then. The field copies is the
// number of highlight copies shown so far.
struct Moment {
  double at;
  bool paused, panel;
  int copies;
  bool close;
};

// Three ice screws: play stops at once, the countdown at 0.5 s, the panel at 1 s,
// a copy at 3, 3.25 and 3.5 s, the close button at 4 s.
TEST_F(ElementTutorialTest, ThePresentationOfThreeIceScrewsKeepsItsTimeline) {
  control().CheckTutorial(root(), Elements(PoolType::IceZidud, 3));
  EXPECT_TRUE(boardBlocked());
  // The samples lie 0.05 s to either side of a step, wide enough not to depend on the exact frame.
  // For example, 2.95 s still has no copy and 3.05 s has one, while 3.95 s has no close button and
  // 4.05 s has it.
  const Moment moments[] = {{0.05, false, false, 0, false}, {0.55, true, false, 0, false},
                            {1.05, true, true, 0, false},   {2.95, true, true, 0, false},
                            {3.05, true, true, 1, false},   {3.3, true, true, 2, false},
                            {3.55, true, true, 3, false},   {3.95, true, true, 3, false},
                            {4.05, true, true, 3, true}};
  for (const Moment& m : moments) {
    At(m.at);
    SCOPED_TRACE(m.at);
    // Blocking and pausing are separate flags. At 0.05 s the board is already blocked while
    // isPause is still false, and the pause follows at half a second.
    EXPECT_TRUE(boardBlocked()) << "blocked from the start and throughout the pause";
    EXPECT_EQ(screen().isPause, m.paused);
    EXPECT_EQ(Shown(popup().panelBg) && Shown(popup().itemIceZidudInfo), m.panel);
    EXPECT_EQ(Copies<game::TutorialItemIceZidud>(), m.copies);
    EXPECT_EQ(CloseShown(), m.close);
  }
}

// The panel hides none of the elements it explains: over the board's top for elements low on the board,
// above the close button for elements high on it.
TEST_F(ElementTutorialTest, TheInfoPanelStaysClearOfTheElementsItExplains) {
  // The presentation runs twice on the same popup, with new screws low on the board and then high
  // on it, so the panel has to be placed afresh and cannot keep its first position.
  for (const float y : {-3.f, 3.f}) {
    SCOPED_TRACE(y);
    Pooled screws = Elements(PoolType::IceZidud, 2);
    for (const engine::Ref<game::BasePool>& screw : screws) screw->transform().SetPosition({screw->transform().position().x, y, 0});
    // The first pass has recorded the ice tutorial. An empty record makes ice count as not yet
    // presented, so the second pass gets its own presentation.
    game::ItemTutorialManager::instance->itemTutorialModel.emplace();
    control().CheckTutorial(root(), screws);
    // The offset is added to the running clock, which takes the first pass to 4.05 s and the
    // second to 8.1 s.
    At(elapsed_ + 4.05);
    auto* panel = popup().itemIceZidudInfo->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(panel);
    // The layout is brought up to date before the rectangle is read, so that screenRect gives the
    // panel's current place.
    ctx().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();
    const engine::ScreenRect area = panel->screenRect();
    const engine::Camera& camera = *engine::Camera::main(ctx());
    for (const engine::Ref<game::BasePool>& screw : screws) {
      const engine::Vec2 at = camera.WorldToScreenPoint(screw->transform().position()).xy();
      // Each screw is tested by its centre alone, projected to the screen, with the panel's edges
      // counted as inside.
      EXPECT_FALSE(at.x >= area.x && at.x <= area.x + area.width && at.y >= area.y && at.y <= area.y + area.height)
          << "a screw at " << at.x << ", " << at.y << " under the panel";
    }
    // The popup is closed so that the next pass starts a presentation of its own and does not meet
    // one still open.
    PressClose();
  }
}

TEST_F(ElementTutorialTest, AnIceScrewWithoutItsIceHidesItsCopyAndTheRestGoOn) {
  Pooled screws = Elements(PoolType::IceZidud, 3);
  // The bare screw is the middle one. A count of two therefore shows that the sequence went on to
  // the third and did not stop at the one without ice.
  bare_.push_back(&screws[1]->gameObject());
  control().CheckTutorial(root(), screws);
  At(4);
  EXPECT_EQ(Copies<game::TutorialItemIceZidud>(), 2);
}

TEST_F(ElementTutorialTest, AnOpenSettingsPopupHoldsThePanelBackButNotTheCloseButton) {
  engine::GameObject& settings = ctx().CreateGameObject("PopupSetting");
  auto& registry = ctx().CreateGameObject("Registry").AddComponent<game::LoadPopupHomeManager>();
  // The registry ties the popup's name to the object, which is active from its creation and so
  // counts as open from the first moment.
  registry.popupConfigModels = {{"PopupSetting", &settings}};
  control().CheckTutorial(root(), Elements(PoolType::IceZidud, 1));
  At(4.05);
  EXPECT_FALSE(Shown(popup().panelBg));
  EXPECT_TRUE(CloseShown());
  // The panel was due at 1 s and has been held for about three seconds. Hiding the settings
  // releases it within the next 0.05 s, without a new call to CheckTutorial.
  settings.SetActive(false);
  At(4.1);
  EXPECT_TRUE(Shown(popup().panelBg));
  EXPECT_TRUE(Shown(popup().itemIceZidudInfo));
}

TEST_F(ElementTutorialTest, APresentationAfterACloseIsVisibleClosableAndStartsClean) {
  // The first presentation runs until its close button is out, which leaves two ice copies and the
  // ice panel for the next one to clear away.
  control().CheckTutorial(root(), Elements(PoolType::IceZidud, 2));
  At(4.05);
  PressClose();
  EXPECT_FALSE(popup().gameObject().activeSelf());
  EXPECT_FALSE(boardBlocked());
  EXPECT_FALSE(screen().isPause);

  // This presentation starts at 4.05 s on the test's clock, so its panel is due at about 5.05 s
  // and its close button at about 8.05 s.
  control().CheckTutorial(root(), Elements(PoolType::Key, 1));
  EXPECT_TRUE(popup().gameObject().activeInHierarchy());
  EXPECT_TRUE(boardBlocked());
  // Only 0.05 s into the second presentation, anything of the ice still visible would be left over
  // from the first.
  At(4.1);
  EXPECT_EQ(Copies<game::TutorialItemIceZidud>(), 0) << "the last presentation's copies are gone";
  EXPECT_FALSE(Shown(popup().itemIceZidudInfo));
  // This is 4.1 s into the second presentation, just past the moment its close button appears.
  At(8.15);
  EXPECT_TRUE(Shown(popup().itemKeyInfo));
  EXPECT_EQ(Copies<game::TutorialItemKey>(), 1);
  ASSERT_TRUE(CloseShown());
  PressClose();
  EXPECT_FALSE(boardBlocked());
  EXPECT_FALSE(screen().isPause);
  At(9);
  EXPECT_FALSE(boardBlocked()) << "no step of the closed presentation stops play again";
}

// The doors shut fast as the panel shows, then open one after the other.
TEST_F(ElementTutorialTest, TheLockDoorPanelShowsItsDoorsClosingThenOpeningOneByOne) {
  hole(1).hasLockDoor = true;
  // The pooled list is empty, so the lock door can only be found by way of the board root and its
  // holes.
  control().CheckTutorial(root(), {});
  ASSERT_TRUE(PopupTutorialItemUI::Exists());
  auto& doors = *popup().itemZidudSwitchInfo->GetComponent<game::ZidudSwitchInfo>();
  // Renders the current animation and its speed as one string, so "closex3" is the animation
  // "close" at three times normal speed. The speed is cut to a whole number, and a door with no
  // current entry reads "none".
  const auto playing = [](const engine::Ref<engine::SkeletonGraphic>& door) {
    const engine::TrackEntry* entry = door->player().state.GetCurrent(0);
    return entry ? entry->animation + "x" + std::to_string(static_cast<int>(entry->timeScale)) : std::string("none");
  };
  At(1.25);
  EXPECT_EQ(playing(doors.scerewLock1), "closex3");
  EXPECT_EQ(playing(doors.scerewLock2), "closex3");
  // Between the first two samples only the first door has moved on. Checking the second here is
  // what proves the opening goes one by one, since it follows only by 2.85 s.
  At(2.05);
  EXPECT_EQ(playing(doors.scerewLock1), "openx1");
  EXPECT_EQ(playing(doors.scerewLock2), "closex3");
  At(2.85);
  EXPECT_EQ(playing(doors.scerewLock2), "openx1");
}

// The panel shows 1 s in; its demonstration ties the rope 0.2 s later, warns at 1 s and 1.8 s for half a
// second each, snaps at 2.6 s and is gone a second after.
TEST_F(ElementTutorialTest, TheScrewRopePanelTiesTwoScrewsWarnsInRedThenSnapsAndIsGone) {
  // The popup is asked for the rope panel directly, without the schedule, and the empty list gives
  // it no elements to highlight. The demonstration's times count from the panel's appearance at 1
  // s: the warnings run from 2.0 to 2.5 s and from 2.8 to 3.3 s on the test's clock, the snap
  // comes at 3.6 s and the end at 4.6 s.
  control().GetPopupTutorialItemUI().ShowTutItemZidudRope({});
  At(1.4);
  ASSERT_TRUE(popup().itemZidudRopeInfo->activeSelf());
  auto* info = popup().itemZidudRopeInfo->GetComponentInChildren<game::ZidudRopeItemInfo>();
  ASSERT_NE(info, nullptr);
  const game::TackRope& rope = *info->tackRope;
  ASSERT_EQ(rope.points().size(), static_cast<std::size_t>(game::TackRope::kPoints));
  EXPECT_NEAR(rope.points().front().x, info->zidudStart->position().x, 0.01f) << "tied to the first screw";
  EXPECT_NEAR(rope.points().back().x, info->zidudEnd->position().x, 0.01f) << "and to the second";
  const game::kit::UiPolyline& line = *rope.uiLine;
  // A line through kPoints points has one span fewer than it has points.
  ASSERT_EQ(line.spanCount(), static_cast<std::size_t>(game::TackRope::kPoints - 1)) << "drawn span by span";
  // The colour is read anew at each call, from the first span only.
  const auto colour = [&line] { return line.SpanColor(0); };
  EXPECT_EQ(colour(), info->lineStartColor.start);
  At(2.2);
  EXPECT_EQ(colour(), info->lineWarningColor.start);
  At(2.6);
  EXPECT_EQ(colour(), info->lineStartColor.start) << "back after half a second";
  At(3.0);
  EXPECT_EQ(colour(), info->lineWarningColor.start) << "the second warning";
  At(3.7);
  EXPECT_TRUE(rope.broken());
  EXPECT_FALSE(info->sprNodeStart->gameObject().activeSelf());
  EXPECT_FALSE(info->sprNodeEnd->gameObject().activeSelf());
  // The reference can report that its object is gone, which the raw pointer cannot. After the next
  // advance, info, rope and line must no longer be used.
  engine::Ref<game::ZidudRopeItemInfo> view = info;
  At(4.8);
  EXPECT_FALSE(view.exists()) << "the snapped demonstration is gone";
  EXPECT_TRUE(popup().itemZidudRopeInfo->activeSelf()) << "its panel stays";
  At(8);  // the demonstration's later steps find it gone
}

// One case of the build test: where the player's save stands, and whether building from it brings
// up the tutorial.
struct BuildMoment {
  const char* name;
  std::int32_t savedLevel;
  // Written to isNextLevel, so the build takes the level's second step instead of its first.
  bool stepTwo;
  bool shows;
  // The level's own asset is missing: a level of the fallback pool stands in.
  bool fromFallback = false;
};

// This suite starts from the plain board fixture, because here the managers have to exist before
// the board is built.
class ScheduleOnBuild : public BoardTest, public ::testing::WithParamInterface<BuildMoment> {};

// The level manager runs the schedule on a built step 1 past the first twenty levels.
TEST_P(ScheduleOnBuild, RunsOnStepOnePastLevelTwenty) {
  game::StageLevelModel step;
  step.templateId = 1;
  step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true)};
  step.holeModels[1].hasLockDoor = true;
  step.ironModes = {PlateAt(7, 0, 0)};
  // The scene's fallback pool runs from 1 to 13.
  const std::int32_t asset =
      GetParam().fromFallback ? game::LevelManager::FallbackIndex(GetParam().savedLevel, 1, 13) : GetParam().savedLevel;
  WriteLevel("LevelData_" + std::to_string(asset), TwoSteps(step));
  Start();
  auto& saved = ctx().CreateGameObject("DataManager").AddComponent<game::DataManager>();
  // The data is loaded first and its level and step are then overwritten, so loading cannot undo
  // the case's values.
  saved.LoadData();
  saved.dataSaved->level = GetParam().savedLevel;
  saved.dataSaved->isNextLevel = GetParam().stepTwo;
  // Unlike in the fixture above, the manager is set up before the build, because the build itself
  // is what has to run the schedule.
  auto& tutorials = ctx().CreateGameObject("ItemTutorialManager").AddComponent<game::ItemTutorialManager>();
  tutorials.itemTutorialModel.emplace();
  tutorials.listItemTutorialRemote = game::ListItemTutorialRemote{1, {}};
  tutorials.isInit = true;
  ASSERT_TRUE(BuildSaved());
  // The popup and the record are checked against the same expectation: a case that shows nothing
  // must not mark the door tutorial as done either.
  EXPECT_EQ(PopupTutorialItemUI::Exists(), GetParam().shows);
  EXPECT_EQ(tutorials.itemTutorialModel->Has(static_cast<std::int32_t>(game::LevelType::ZidudSwitch)),
            GetParam().shows);
}

// Levels 20 and 21 stand on either side of the threshold. The last two cases share level 700 and
// step one and differ only in the missing asset, so the fallback alone accounts for the tutorial
// staying away.
INSTANTIATE_TEST_SUITE_P(Moments, ScheduleOnBuild,
                         ::testing::Values(BuildMoment{"Level21StepOne", 21, false, true},
                                           BuildMoment{"Level20StepOne", 20, false, false},
                                           BuildMoment{"Level21StepTwo", 21, true, false},
                                           BuildMoment{"Level700StepOne", 700, false, true},
                                           BuildMoment{"FallbackForLevel700StepOne", 700, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
