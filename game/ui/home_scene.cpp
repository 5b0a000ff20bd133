/*
 * Builds Home's whole object tree in code and wires it to two components on the Home element,
 * FormHome and FormHome_2, which hold references to each other. The helpers each make one part,
 * store what they made in those two and point its presses at their methods. BuildHomeScene runs
 * them in an order that matters twice over: later steps use the buttons, counters, columns and
 * popups that earlier ones stored, and later siblings lie over earlier ones.
 */
#include "game/ui/home_scene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/server/inbox_popups.h"
#include "game/server/profile_popups.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_cards.h"
#include "game/ui/home_daily.h"
#include "game/ui/home_lava_quest.h"
#include "game/ui/home_menu_tabs.h"
#include "game/ui/home_reward_particles.h"
#include "game/ui/home_leaderboard.h"
#include "game/ui/home_settings.h"
#include "game/ui/home_side_columns.h"
#include "game/ui/home_spins.h"
#include "game/ui/home_store.h"
#include "game/ui/home_treasures.h"
#include "game/ui/pass/pass_popups.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/kit/kit_scenery.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_counters.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_daily_free_heart_ui.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_no_internet.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scene_shell.h"
#include "game/ui/scenes.h"
#include "game/ui/skins/skin_screens.h"
#include "game/ui/tag_info_hard.h"
#include "game/ui/ui_level_menu.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/fx_gold_fly.h"
#include "game/ui/ui_manager.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/debug_panel.h"
#endif

namespace game {
namespace {

constexpr engine::Vec2 kPlaySize{220, 72};
// Height above the screen's bottom edge, to which the play button is anchored.
constexpr float kPlayY = 170;
constexpr float kMenuBarHeight = 70;
constexpr float kNodeSide = 64;
constexpr float kTopBarHeight = 72;
constexpr engine::Vec2 kTagSize{76, 26};
// Room between the top bar and the highest whole node under it.
constexpr float kNodeClearance = 14;
// The current level's node, from the screen's top: three whole nodes above it clear the top bar, and the
// node beyond them lies wholly behind the bar, so no node or chest shows cut by the bar's edge.
constexpr float kCurrentNodeY = kTopBarHeight + kNodeClearance + kNodeSide / 2 + 3 * FormHome_2::kNodeSpacing;
// With node spacing s, the current node's centre is at 72 + 14 + 32 + 3s = 118 + 3s. The third
// node above it is centred at 118, so its top is at 86, 14 under the bar. The fourth has its lower
// edge at 150 - s, which is behind the bar when s is at least 78; a smaller spacing stops the
// build here.
static_assert(kCurrentNodeY - 4 * FormHome_2::kNodeSpacing + kNodeSide / 2 <= kTopBarHeight);
// Gold bursts that can play at once.
constexpr int kGoldFlies = 3;
constexpr float kBadgeSide = 64;
constexpr engine::Vec2 kFeatureSize{64, 44};

// The three looks of the play button come from here with the same placement and the same press, so
// switching between them changes nothing but the look.
engine::GameObject& PlayButton(engine::Context& ctx, engine::Transform& parent, FormHome& home, const char* name,
                               const char* label, kit::ButtonStyle style) {
  kit::ButtonDef def;
  def.name = name;
  def.label = label;
  def.style = style;
  def.placement = {{0.5f, 0}, {0, kPlayY}, kPlaySize};
  engine::Button& button = *kit::AddButton(ctx, parent, def).button;
  // The button and the screen belong to one scene and go together.
  button.onClick.AddListener([&home] { home.Btn_playOpenWinStreak(); });
  return button.gameObject();
}

// A tag on a hard play button, and the bubble it opens under the button.
void HardTag(engine::Context& ctx, engine::Transform& button, TagInfoHard& tags, bool veryHard) {
  // On the button's top-left corner, clear of the path's nodes that run up the middle above the button.
  engine::GameObject& tag = kit::AddBox(ctx, "Tag", button, {{0, 1}, {kTagSize.x / 2, 0}, kTagSize},
                                        kit::palette::kPill, kit::palette::kPill, kTagSize.y / 2)
                                .gameObject();
  kit::AddLabel(ctx, "Label", tag.transform(), {{0.5f, 0.5f}, {0, 0}, {kTagSize.x - 8, kTagSize.y - 4}},
                veryHard ? "Very hard" : "Hard", kit::type::kCaption, kit::palette::kTextLight);
  // veryHard is captured by value because the parameter ends with this call; tags is a component
  // of the screen and can be held by reference.
  tag.AddComponent<engine::Button>().onClick.AddListener([&tags, veryHard] { tags.Btn_openTagHard(veryHard); });
  // Tag and bubble both start hidden, and TagInfoHard gets a reference to each so that it can show
  // them.
  tag.SetActive(false);
  // The bubble opens under the button, where it hides no level still to play.
  engine::GameObject& info = kit::AddBox(ctx, "Info", button, {{0.5f, 0}, {0, -36}, {280, 56}}, kit::palette::kToast,
                                         kit::palette::kToast, 12)
                                 .gameObject();
  kit::AddLabel(ctx, "Text", info.transform(), {{0.5f, 0.5f}, {0, 0}, {264, 48}},
                veryHard ? "A very hard level: the biggest gold reward" : "A hard level: a bigger gold reward",
                kit::type::kCaption, kit::palette::kTextLight);
  info.SetActive(false);
  (veryHard ? tags.obj_tagVeryHard : tags.obj_tagHard) = &tag;
  (veryHard ? tags.obj_infoVeryHard : tags.obj_infoHard) = &info;
}

// The play button takes the look of the next level's difficulty.
void PlayButtons(engine::Context& ctx, engine::Transform& screen, FormHome& home, FormHome_2& bar) {
  bar.obj_btnPlayNormal = &PlayButton(ctx, screen, home, "Play", "Play", kit::ButtonStyle::Primary);
  bar.obj_btnPlayHard = &PlayButton(ctx, screen, home, "PlayHard", "Play", kit::ButtonStyle::Red);
  bar.obj_btnPlayVeryHard = &PlayButton(ctx, screen, home, "PlayVeryHard", "Play", kit::ButtonStyle::Purple);
  // Sits on the screen rather than on a play button, so it stays active whichever button is
  // hidden.
  auto& tags = screen.gameObject().AddComponent<TagInfoHard>();
  HardTag(ctx, bar.obj_btnPlayHard->transform(), tags, false);
  HardTag(ctx, bar.obj_btnPlayVeryHard->transform(), tags, true);
  bar.tagInfoHard = &tags;
  // Just the normal button starts visible, so there is one play button, not three, before the
  // level's difficulty is applied.
  bar.obj_btnPlayHard->SetActive(false);
  bar.obj_btnPlayVeryHard->SetActive(false);
}

// Returns the label's object, not its text, because a mark is switched on and off as a whole and
// its words stay fixed.
engine::GameObject& Mark(engine::Context& ctx, engine::Transform& node, const char* name, const kit::Placement& at,
                         const char* text, engine::Color color, float size = kit::type::kBody) {
  return kit::AddLabel(ctx, name, node, at, text, size, color).gameObject();
}

// One node of the path: a round plate with the level number, its state and marks beside it.
UI_level_menu& PathNode(engine::Context& ctx, engine::Transform& content) {
  // Nothing is hidden in here: plates, marks and chest all leave this function active, and whoever
  // fills the node has to choose which of them show.
  engine::RectTransform& rect = kit::AddRect(ctx, "Node", content, {{0.5f, 0.5f}, {0, 0}, {kNodeSide, kNodeSide}});
  auto& node = rect.gameObject().AddComponent<UI_level_menu>();
  engine::Transform& t = rect.transform();
  // A corner radius of half the side, 32 of 64, turns the box into a circle; the other plates do
  // the same.
  node.obj_notPlayed = &kit::AddBox(ctx, "NotPlayed", t, {{0.5f, 0.5f}, {0, 0}, {kNodeSide, kNodeSide}},
                                    kit::palette::kInset, kit::palette::kPanelEdge, kNodeSide / 2)
                            .gameObject();
  node.obj_Played = &kit::AddBox(ctx, "Played", t, {{0.5f, 0.5f}, {0, 0}, {kNodeSide, kNodeSide}},
                                 kit::palette::kHeader, kit::palette::kPanelEdge, kNodeSide / 2)
                         .gameObject();
  // 72 across against 64 for the other plates, so the current level stands out by 4 on each side.
  node.obj_current = &kit::AddBox(ctx, "Current", t, {{0.5f, 0.5f}, {0, 0}, {kNodeSide + 8, kNodeSide + 8}},
                                  kit::palette::kGold, kit::palette::kGoldEdge, (kNodeSide + 8) / 2)
                          .gameObject();
  // Centred 36 below the node's middle and 6 high, the bar begins 1 under the plate's edge at 32.
  engine::UiImage& fill = kit::AddImage(ctx, "Progress", t, {{0.5f, 0.5f}, {0, -kNodeSide / 2 - 4}, {kNodeSide, 6}}, "");
  fill.color = kit::palette::kGold;
  // The filled type is what makes fillAmount show a part of the bar.
  fill.type = engine::ImageType::kFilled;
  node.img_processPlayed = &fill;
  // Added after the plates so that the number lies over them; the text stays empty until the node
  // is given its level.
  node.txt_level = &kit::AddLabel(ctx, "Level", t, {{0.5f, 0.5f}, {0, 0}, {kNodeSide - 8, 30}}, "", kit::type::kHeading);
  // Close to the plate, clear of the side columns' buttons.
  node.obj_hard = &Mark(ctx, t, "Hard", {{0.5f, 0.5f}, {-64, 0}, {60, 24}}, "Hard", kit::palette::kTextLight,
                        kit::type::kCaption);
  // Wider than the Hard mark and set further left to match: 60 wide around -64 and 76 wide around
  // -72 both end at -34, 2 short of the plate's edge at -32. A longer text needs both numbers
  // changed together.
  node.obj_veryHard = &Mark(ctx, t, "VeryHard", {{0.5f, 0.5f}, {-72, 0}, {76, 24}}, "Very hard",
                            kit::palette::kTextLight, kit::type::kCaption);
  node.obj_warning = &Mark(ctx, t, "Warning", {{0.5f, 0.5f}, {0, kNodeSide / 2 + 6}, {30, 20}}, "!", kit::palette::kGold);
  // To the right of the plate, from 46 to 94, on the other side from the difficulty marks.
  engine::RectTransform& chest = kit::AddRect(ctx, "Chest", t, {{0.5f, 0.5f}, {70, 0}, {48, 48}});
  node.obj_chest = &chest.gameObject();
  // The closed and open pictures share one place and size, so swapping them does not move the
  // chest.
  node.obj_gift_close = &kit::AddImage(ctx, "Closed", chest.transform(), {{0.5f, 0.5f}, {0, 0}, {48, 48}},
                                       kit::IconSprite(kit::IconKind::Chest))
                             .gameObject();
  node.obj_gift_open = &kit::AddImage(ctx, "Open", chest.transform(), {{0.5f, 0.5f}, {0, 0}, {48, 48}},
                                      kit::IconSprite(kit::IconKind::Gold))
                            .gameObject();
  return node;
}

// The bottom bar: shop, home and collection tabs with the highlight under the open one.
void MenuBar(engine::Context& ctx, engine::Transform& screen, FormHome_2& bar) {
  engine::RectTransform& menu = kit::AddRect(ctx, "MenuBar", screen, {{0.5f, 0}, {0, 0}, {360, kMenuBarHeight}});
  // With the pivot at its lower edge, position 0 sets the whole bar on the screen's bottom; a
  // pivot in the middle would push half of its 70 below it.
  menu.SetPivot({0.5f, 0});
  menu.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kHeader;
  bar.muneBar_rect = &menu;
  // Made before the tabs so that it lies under them. At 112 by 58 it shows 4 around each 104 by 50
  // button, and it starts at 0, on the Home tab.
  kit::RoundedBox& highlight = kit::AddBox(ctx, "Highlight", menu.transform(), {{0.5f, 0.5f}, {0, 0}, {112, 58}},
                                           kit::palette::kGold, kit::palette::kGoldEdge);
  bar.hightlightButton = &highlight.rectTransform();
  // One row for each tab. The member pointers name the method a press calls and the field that
  // keeps the tab's animator, so the loop below needs no case for any tab.
  struct Tab {
    const char* name;
    float x;
    void (FormHome_2::*action)();
    engine::Ref<engine::Animator> FormHome_2::*animator;
  };
  // Steps of 120 split the 360 wide bar into thirds and leave 16 between buttons 104 wide. The
  // Cards tab keeps its animator in anim_button_rank.
  const Tab tabs[] = {{"Shop", -120, &FormHome_2::Btn_shop, &FormHome_2::anim_button_shop},
                      {"Home", 0, &FormHome_2::Btn_Home, &FormHome_2::anim_button_home},
                      {"Cards", 120, &FormHome_2::Btn_cardCollection, &FormHome_2::anim_button_rank}};
  for (const Tab& tab : tabs) {
    kit::KitButton button = kit::AddIconButton(
        ctx, menu.transform(),
        {tab.name, tab.name, kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, {{0.5f, 0.5f}, {tab.x, 0}, {104, 50}}},
        kit::FeatureIcon(tab.name));
    // Copied for the listener: the table is a local that is gone by the time of a press, so a
    // reference to tab would dangle.
    const auto action = tab.action;
    button.button->onClick.AddListener([&bar, action] { (bar.*action)(); });
    bar.*tab.animator = &AddMenuTabAnimator(button.button->gameObject());
  }
}

// The player's avatar in their frame under the top bar, the VIP crown at its corner.
engine::RectTransform& ProfileBadge(engine::Context& ctx, engine::Transform& screen, FormHome& home) {
  // Hangs from the top left corner. Centred at 44 across and 116 down with a side of 64, it leaves
  // 12 to the screen's left edge and 12 under the 72 high top bar.
  engine::RectTransform& badge = kit::AddRect(ctx, "Profile", screen, {{0, 1}, {44, -116}, {kBadgeSide, kBadgeSide}});
  engine::Transform& t = badge.transform();
  // 4 smaller than the frame on each side, and added first, so the frame lies over the picture's
  // rim.
  home.profileHomeAvatar = &kit::AddImage(ctx, "Avatar", t, {{0.5f, 0.5f}, {0, 0}, {kBadgeSide - 8, kBadgeSide - 8}}, "");
  home.profileHomeFrame = &kit::AddImage(ctx, "Frame", t, {{0.5f, 0.5f}, {0, 0}, {kBadgeSide, kBadgeSide}}, "");
  home.profileHomeIconVip = &kit::AddImage(ctx, "Vip", t, {{1, 0}, {-4, 6}, {30, 30}}, "");
  // Hidden until the VIP state is applied; the handler in FollowProfileChanges calls
  // UpdateVipIcons when that state changes.
  home.profileHomeIconVip->gameObject().SetActive(false);
  // A clear face over the whole badge takes the touch: its pictures do not.
  badge.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0);
  badge.gameObject().AddComponent<engine::Button>().onClick.AddListener([&home] { home.Btn_openProfile(); });
  return badge;
}

// A button of a side column.
engine::GameObject& FeatureButton(engine::Context& ctx, engine::Transform& column, const char* name, const char* label,
                                  std::function<void()> press) {
  // The name serves twice, as the object's name and as the key for its icon, so renaming a button
  // can change its picture; the label is the text shown. Just a size is given, as the column
  // decides the place.
  engine::Button& button = *kit::AddIconButton(ctx, column, {name, label, kit::ButtonStyle::Secondary,
                                                             kit::ButtonBadge::None, 0, kit::Sized(kFeatureSize)},
                                               kit::FeatureIcon(name))
                                .button;
  button.onClick.AddListener(std::move(press));
  button.gameObject().SetActive(false);
  return button.gameObject();
}

// The feature buttons of the side columns, top down, hidden until the visit's checks call for them.
void FeatureButtons(engine::Context& ctx, const HomeSideColumns& columns, FormHome& home, FormHome_2& bar) {
  // One row for each button: which column it goes in, the FormHome_2 field that keeps it and the
  // method its press calls. A new feature of the bar needs a row here and, to be shown, code that
  // activates its field.
  struct Feature {
    const char* name;
    const char* label;
    bool left;
    engine::Ref<engine::GameObject> FormHome_2::*button;
    /// The feature's own opener.
    void (FormHome_2::*open)();
  };
  const Feature features[] = {
      {"Spin", "Spin", true, &FormHome_2::obj_buttonSpin, &FormHome_2::Btn_OpenSpin},
      {"Quest", "Quest", true, &FormHome_2::obj_buttonDaily, &FormHome_2::Btn_openDailyQuest},
      {"Challenge", "Daily", true, &FormHome_2::obj_challenge, &FormHome_2::Btn_openChallenge},
      {"Pass", "Pass", false, &FormHome_2::obj_buttonMasterPass, &FormHome_2::Btn_openMasterPass},
      {"LavaQuest", "Lava", false, &FormHome_2::obj_buttonLavaQuest, &FormHome_2::Btn_openLavaQuest},
      {"Endless", "Vault", false, &FormHome_2::obj_buttonEndless, &FormHome_2::Btn_openEndless},
      {"EventPack", "Packs", false, &FormHome_2::obj_buttonValentine, &FormHome_2::Btn_openEventPack},
  };
  for (const Feature& feature : features) {
    // Copied out of the row, as with the tabs, because the table ends with this function and the
    // press comes later.
    const auto open = feature.open;
    bar.*feature.button = &FeatureButton(ctx, feature.left ? *columns.left : *columns.right, feature.name,
                                         feature.label, [&bar, open] { (bar.*open)(); });
  }
  // The weekly treasures share a place: one of them runs on any day. Each fades in when it comes.
  home.obj_btnZidudTreasure =
      &FeatureButton(ctx, *columns.left, "ZidudTreasure", "Screws", [&home] { home.Btn_openZidudTreasure(); });
  home.obj_btnSpecialTreasure =
      &FeatureButton(ctx, *columns.left, "SpecialTreasure", "Prism", [&home] { home.Btn_openSpecialTreasure(); });
  // A CanvasGroup carries one alpha for the button with its icon and label, so they fade together.
  for (engine::GameObject* treasure : {home.obj_btnZidudTreasure.get(), home.obj_btnSpecialTreasure.get()})
    treasure->AddComponent<engine::CanvasGroup>();
  // The day's login rewards.
  home.obj_buttonDailyReward =
      &FeatureButton(ctx, *columns.right, "DailyRewards", "Gifts", [&home] { home.OpenPopupDaily(); });
  // Not a gated button: SetUpFeatureButtons shows it when there are country records to list.
  bar.obj_buttonLeaderboard =
      &FeatureButton(ctx, *columns.right, "Leaderboard", "Ranks", [&bar] { bar.Btn_openLeaderboard(); });
}

// A touch on the lives counter opens the lives popup.
// The profile badge follows the VIP pass and the pass frame while Home is up.
void FollowProfileChanges(FormHome& home) {
  GameManager* central = GameManager::instance.get();
  // Without a GameManager the badge is still there, but it does not hear of later changes.
  if (!central) return;
  central->OnVipChanged.Add(&home, [&home] { home.UpdateVipIcons(); });
  central->OnProfileFrameChanged.Add(&home, [&home] { home.UpdateProfileHome(); });
}

// Lays a clear image over the whole counter, since a button needs a graphic to receive the touch.
// Being a stretched child, it keeps to the counter's size.
void LivesButton(engine::Context& ctx, engine::Transform& counter, FormHome_2& bar) {
  engine::RectTransform& area = kit::AddStretched(ctx, "Open", counter);
  area.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0x000000, 0);
  area.gameObject().AddComponent<engine::Button>().onClick.AddListener([&bar] { bar.Btn_openLife(); });
}

}  // namespace

void BuildHomeScene(engine::Context& ctx) {
  BuildScreenCamera(ctx);
  // No parent: this canvas is the top of Home's UI, and the scenery, the screen and the popups all
  // hang from it.
  engine::RectTransform& root = engine::CreateUiElement(ctx, "Canvas", nullptr);
  root.gameObject().AddComponent<engine::Canvas>();
  // First under the canvas, so it lies behind everything added later.
  kit::AddScenery(ctx, root.transform(), kit::kValleySprite);

  // Home's own bars and buttons go under this element, while the popups are built on the canvas
  // root after it. That puts an open popup over all of Home's controls.
  engine::RectTransform& screen = engine::CreateUiElement(ctx, "Home", &root.transform());
  screen.StretchToParent();
  auto& home = screen.gameObject().AddComponent<FormHome>();
  auto& bar = screen.gameObject().AddComponent<FormHome_2>();
  // The two forms call each other on presses, so both references are set before any button exists.
  // Btn_openLeaderboard, for one, does nothing without formHome.
  home.formHome_2 = &bar;
  bar.formHome = &home;

  // The path lies under the bars: its content moves so that the current level sits at its centre.
  engine::RectTransform& path =
      kit::AddRect(ctx, "Path", screen.transform(), {{0.5f, 1}, {0, -kCurrentNodeY}, {360, 640}});
  // Its height of 0 is no limit: the nodes are anchored to its centre, so they spread from there
  // whatever its size.
  bar.contentTrans = &kit::AddRect(ctx, "Content", path.transform(), {{0.5f, 0.5f}, {0, 0}, {360, 0}});
  // The written return type matters: without it the lambda would return the node by value instead
  // of the one in the scene.
  bar.nodeTemplate = [&ctx](engine::Transform& content) -> UI_level_menu& { return PathNode(ctx, content); };

  // Added after the path, so nodes that reach the top pass behind the bar.
  kit::AddRect(ctx, "TopBar", screen.transform(), {{0.5f, 1}, {0, -kTopBarHeight / 2}, {360, kTopBarHeight}})
      .gameObject()
      .AddComponent<engine::UiImage>()
      .color = kit::palette::kHeader;
  // Just for the counters' first figures; without a save both start at 0.
  const SaveData* data = DataManager::LiveData();
  const std::int32_t gold = data ? data->gold : 0;
  const std::int32_t lives = data ? data->life : 0;
  // The counters leave the top bar's right end to the settings gear.
  bar.txt_live = &kit::AddLivesCounter(ctx, screen.transform(), {{0.5f, 1}, {-100, -36}, {140, 40}}, lives, std::nullopt);
  // Needs txt_live, which the line above has just set; the counter itself becomes the touch area.
  LivesButton(ctx, bar.txt_live->transform(), bar);
  bar.txt_gold = &kit::AddGoldCounter(ctx, screen.transform(), {{0.5f, 1}, {56, -36}, {140, 40}}, gold);
  PlayButtons(ctx, screen.transform(), home, bar);
  // Kept in a local because PlaceSkinScreens further down needs the badge too.
  engine::RectTransform& profileBadge = ProfileBadge(ctx, screen.transform(), home);
  const HomeSideColumns columns = AddHomeSideColumns(ctx, screen.transform());
  bar.leftTrans = &engine::RequireRectTransform(columns.left->gameObject());
  bar.rightTrans = &engine::RequireRectTransform(columns.right->gameObject());
  // Has to come before the daily popups and the lava quest are placed: those hang their dots on
  // these buttons and skip a dot whose button is not there.
  FeatureButtons(ctx, columns, home, bar);
  MenuBar(ctx, screen.transform(), bar);
  XEOServerPlugins::Inbox::AddMailbox(ctx, screen.transform());
  // The events close the left column; the store's buttons close the right one.
  PutInColumn(*columns.left, {&BuildHomeButtonSkyRace(ctx, screen.transform()).gameObject(),
                              &BuildHomeButtonSpaceMission(ctx, screen.transform()).gameObject(),
                              &BuildHomeButtonBalloonRise(ctx, screen.transform(), root.transform()).gameObject()});

  // Must exist before the placing steps below, which list their popups in it. Openers such as
  // Btn_openEndless later ask it for the popup they show.
  LoadPopupHomeManager& registry = *AddScenePopups(ctx, Scene::Home);
  home.popupWinStreak = &BuildPopupWinStreak(ctx, root.transform(), LevelStartFrom::Home);
  // The lives popup is built on the next line, which is early enough: the lambda looks it up
  // through home when the player asks for lives.
  home.popupWinStreak->openLives = [&home] { home.OpenPopupLife("StartGame"); };
  home.popupLife = &BuildPopupLife(ctx, root.transform());
  home.popupNoInternet = &BuildPopupNoInternet(ctx, root.transform(), nullptr).gameObject();
  // Takes the lives counter's rectangle, so the counters have to be built already.
  home.popupDailyFreeHeartUI =
      &BuildPopupDailyFreeHeart(ctx, root.transform(), *bar.txt_live->gameObject().GetComponent<engine::RectTransform>());
  PlaceProfilePopup(ctx, root.transform(), registry);
  PlaceSkinScreens(ctx, root.transform(), registry, home, profileBadge);
  AddStoreToHome(ctx, root.transform(), screen.transform(), bar, registry);
  // The three store buttons are read from the bar at this moment, so this has to follow
  // AddStoreToHome. They go in after the feature buttons and so end the column.
  PutInColumn(*columns.right,
              {bar.obj_buttonVip.get(), bar.obj_buttonLimitedOffer.get(), bar.obj_buttonPackRemoveAds.get()});
  PlaceHomeSettings(ctx, screen.transform(), root.transform(), registry, home, bar);
  // Copies the reference as it stands now; a popupOfferLive set in the bar after this line would
  // not reach the lives popup.
  home.popupLife->popupOfferLive = bar.popupOfferLive;
  PlaceCardCollection(ctx, screen.transform(), root.transform(), registry, home, bar);
  // Needs home.popupWinStreak from above: it subscribes to that screen's closing to lead the
  // player back to the quest tab, and leaves this out when the screen is not there.
  PlaceDailyPopups(ctx, root.transform(), registry, home, bar);
  PlacePassPopups(ctx, root.transform(), registry, bar);
  PlaceHomeSpin(ctx, root.transform(), bar, registry);
  PlaceHomeLavaQuest(ctx, root.transform(), bar, registry);
  PlaceHomeChallenge(ctx, root.transform(), home, registry);
  // Hands home the popup that both leaderboard openers show; until then they find none and open
  // nothing.
  PlaceHomeLeaderboard(ctx, root.transform(), home);
  PlaceTreasures(ctx, root.transform(), registry, home, bar);
  // The play button bursts copy the normal button's rectangle but stand beside it, so they still
  // play when a hard look has replaced it.
  PlaceHomeRewardParticles(ctx, bar, bar.txt_live->transform(), bar.obj_btnPlayNormal->transform());
  // Last, so the coins fly over every popup.
  for (int i = 0; i < kGoldFlies; ++i)
    bar.fxGolds.push_back(&AddFxGoldFly(ctx, root.transform(), *bar.txt_gold->gameObject().GetComponent<engine::RectTransform>()));
#if NEMBRIX_MARKETING_BUILD
  // Compiled into marketing builds alone, and placed there just when a GameManager is running,
  // since the panel takes it by reference.
  if (GameManager* central = GameManager::instance.get()) PlaceDebugPanel(ctx, screen.transform(), root.transform(), *central);
#endif
  BuildSceneShell(ctx).formHome = &home;
  // Comes at the end, when the avatar, frame and crown that the handlers update are all in place.
  FollowProfileChanges(home);
}

}  // namespace game
