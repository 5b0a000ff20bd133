/*
 * Assembles the level screen's UI in code and hands its parts to the objects that drive it.
 * BuildLevelHud creates the canvas, calls the local helpers in a fixed order, and stores the
 * resulting buttons, labels and overlays in the screen, HUD, board and undo history passed in.
 * Taps run the other way: click listeners call back into the HUD or the refusal component.
 * Siblings added later draw over earlier ones, so build order is also layering. Parts that belong
 * to a passing state start inactive and wait for their holder to show them.
 */
#include "game/ui/level/level_hud.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/cam_control.h"
#include "game/board/game_play.h"
#include "game/board/warning_no_move_control.h"
#include "game/board/undo_manager.h"
#include "game/ui/banner_clearance.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_counters.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/level/block_input_ingame_control.h"
#include "game/ui/level/booster_catalogue.h"
#include "game/ui/level/no_move_offer.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/level/popup_alert_booster.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/localize.h"
#include "game/ui/localized_formatter.h"
#include "game/ui/views/vfx_txt.h"
#include "game/ui/level/popup_tutorial.h"
#include "game/ui/level/popup_use_add_hole.h"
#include "game/ui/level/level_race_footer.h"
#include "game/ui/level/show_cant_booster.h"
#include "game/ui/popups/scene_popups.h"

namespace game {
namespace {

using engine::Vec2;
namespace palette = kit::palette;

// Under the popups, over the board.
constexpr int kHudCanvasOrder = 10;
// The punch draws over the board's screws and effects.
constexpr int kPunchingOrder = 60;
// Side of the square shared by a booster's button, its lock and its refusal overlay, so the three
// cover each other exactly.
constexpr float kBoosterSize = 52;
constexpr float kBadgeSize = 24;
// A locked booster's level tag, a little wider than the tile.
constexpr float kLockTagWidth = 62;
// Fits under the booster buttons, whose bottom edge stands 32 above the banner, its label still legible.
constexpr Vec2 kRemoveAdsSize{96, 28};
// The level number (1-based) at whose second step each booster unlocks, in HUD order.
constexpr int kUnlockLevel[] = {2, 4, 6, 8};

// The image takes touches, as its raycastTarget is left alone, unlike the decorative boxes in this
// HUD. The caller adds the click listener.
engine::Button& AddTapArea(engine::Context& context, const std::string& name, engine::Transform& parent,
                           const kit::Placement& placement, engine::Color color) {
  engine::RectTransform& rect = kit::AddRect(context, name, parent, placement);
  rect.gameObject().AddComponent<engine::UiImage>().color = color;
  return rect.gameObject().AddComponent<engine::Button>();
}

// Rounding by half the height gives the tag fully round ends. Raycasts are off, so a tag over a
// control does not swallow its taps. The text box is inset by 8 and 4: a 64 by 20 tag leaves 56 by
// 16 for the words.
engine::GameObject& AddTag(engine::Context& context, const std::string& name, engine::Transform& parent, Vec2 at,
                           Vec2 size, const std::string& text, engine::Color fill) {
  kit::RoundedBox& box = kit::AddBox(context, name, parent, {{0.5f, 0.5f}, at, size}, fill, fill, size.y / 2);
  box.shadow = 0;
  box.raycastTarget = false;
  kit::AddLabel(context, "Text", box.transform(), {{0.5f, 0.5f}, {0, 0}, {size.x - 8, size.y - 4}}, text,
                kit::type::kCaption, palette::kTextLight);
  return box.gameObject();
}

// One booster button in the bar with its stock and price badges, and its lock beside it.
void AddBoosterButton(engine::Context& context, engine::Transform& bar, int hudOrder, std::int32_t booster,
                      BoosterSlot& slot) {
  // Centred for now; the last lines of this function move both the button and the lock to their
  // column in the bar.
  const kit::Placement at{{0.5f, 0.5f}, {0, 0}, {kBoosterSize, kBoosterSize}};
  kit::RoundedBox& face = kit::AddBox(context, std::string(Booster(booster).name), bar, at, palette::kPanel,
                                      palette::kPanelEdge, kBoosterSize / 3);
  auto& button = face.gameObject().AddComponent<engine::Button>();
  slot.button = &button;
  engine::Transform& on = face.transform();
  kit::AddImage(context, "Icon", on, {{0.5f, 0.5f}, {0, 0}, {34, 34}}, kit::IconSprite(Booster(booster).icon));
  // Both badges use this one placement on the button's top right corner. If both are active, the
  // price, added later, covers the count.
  const kit::Placement badge{{1, 1}, {-6, -6}, {kBadgeSize, kBadgeSize}};
  kit::RoundedBox& count = kit::AddBox(context, "Count", on, badge, palette::kHeart, palette::kCloseEdge, kBadgeSize / 2);
  count.raycastTarget = false;
  slot.countBadge = &count.gameObject();
  // The label is kept in the slot because the amount changes during play; "0" is only what it
  // holds until then.
  slot.countText = &kit::AddLabel(context, "Amount", count.transform(), {{0.5f, 0.5f}, {0, 0}, {20, 18}}, "0",
                                  kit::type::kCaption, palette::kTextLight);
  kit::RoundedBox& price = kit::AddBox(context, "Price", on, badge, palette::kPrimary, palette::kPrimaryEdge,
                                       kBadgeSize / 2);
  price.raycastTarget = false;
  kit::AddLabel(context, "Plus", price.transform(), {{0.5f, 0.5f}, {0, 1}, {20, 20}}, "+", kit::type::kBody,
                palette::kTextLight);
  slot.priceBadge = &price.gameObject();

  // Locked: the booster's own icon greyed, and the level it comes with on a tag at its foot.
  kit::RoundedBox& lock = kit::AddBox(context, std::string(Booster(booster).name) + "Lock", bar, at, palette::kInset,
                                      palette::kSteelDark, kBoosterSize / 3);
  lock.raycastTarget = false;
  kit::AddImage(context, "Icon", lock.transform(), {{0.5f, 0.5f}, {0, 5}, {34, 34}},
                kit::IconSpriteGreyed(Booster(booster).icon))
      .raycastTarget = false;
  // Anchored to the lock's bottom edge, and wider than the lock (62 against 52), so it sticks out
  // 5 on either side. The icon above is raised by 5 to make room.
  kit::RoundedBox& tag = kit::AddBox(context, "Level", lock.transform(), {{0.5f, 0}, {0, 2}, {kLockTagWidth, 18}},
                                     palette::kSteelDark, palette::kSteelDark, 9);
  tag.shadow = 0;
  tag.raycastTarget = false;
  // hudOrder indexes kUnlockLevel directly and must stay within 0 to 3; for example, 2 reads 6 and
  // writes "Level 6".
  kit::AddLabel(context, "Text", tag.transform(), {{0.5f, 0.5f}, {0, 0}, {kLockTagWidth - 4, 16}},
                "Level " + std::to_string(kUnlockLevel[hudOrder]), kit::type::kMinimum, palette::kTextLight);
  slot.lock = &lock.gameObject();
  // Each lock stands where its button appears in the full row.
  const float x = FormGame_2::LayoutAllFour().undo.value() + 230.f * static_cast<float>(hudOrder);
  // x is in the layout's own units, 230 per column, and is scaled to the canvas only here. The
  // third booster (hudOrder 2) stands 460 units right of undo, times kLayoutScale.
  face.rectTransform().SetAnchoredPosition({x * FormGame_2::kLayoutScale, 0});
  lock.rectTransform().SetAnchoredPosition({x * FormGame_2::kLayoutScale, 0});
}

// The overlay over a disabled booster button: its tap is answered by the refusal.
engine::GameObject& AddCantOverlay(engine::Context& context, engine::Button& button, void (ShowCantBooster::*refuse)(),
                                   ShowCantBooster& refusals) {
  // As a child of the button and of the same size, the overlay follows it, dims it with a 45% dark
  // tint and receives the tap in its place.
  engine::Button& overlay = AddTapArea(context, "Cant", button.transform(), {{0.5f, 0.5f}, {0, 0}, {kBoosterSize, kBoosterSize}},
                                       engine::Color::FromRgb(0x2B2F3A, 0.45f));
  // The listener holds refusals by reference, so that component must live as long as the overlay.
  // BuildLevelHud puts it on the HUD's root, above the overlays in the same tree.
  overlay.onClick.AddListener([&refusals, refuse] { (refusals.*refuse)(); });
  // Hidden while the booster can be used; whoever is given the returned object switches it on and
  // off.
  overlay.gameObject().SetActive(false);
  return overlay.gameObject();
}

// Returns the bar's controls, which the board is kept below.
std::vector<engine::Ref<engine::RectTransform>> AddTopBar(engine::Context& context, engine::Transform& root,
                                                         FormGame& screen, FormGame_2& hud) {
  // Placements give a control's centre: pause spans 10 to 62 from the left edge and replay 64 to
  // 108, which leaves 2 between them. Widening either one means moving the other.
  kit::KitButton pause = kit::AddButton(context, root,
                                        {"Pause", "II", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                         {{0, 1}, {36, -36}, {52, 52}}});
  pause.button->onClick.AddListener([&hud] { hud.Btn_OpenPause(); });
  // Restarts the step under way; only step 2 takes it.
  kit::KitButton replay = kit::AddButton(context, root,
                                         {"Replay", "\u21BB", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                          {{0, 1}, {86, -36}, {44, 44}}});
  replay.label->fontSize = 30;  // the glyph is small at the label's size
  replay.button->onClick.AddListener([&hud] { hud.Btn_replay(); });
  // Kept by the HUD so that it can change the button as the steps go by.
  hud.replayBtn = replay.button;

  kit::RoundedBox& badge =
      kit::AddBox(context, "LevelBadge", root, {{0.5f, 1}, {0, -36}, {140, 52}}, palette::kHeader, palette::kPanelEdge);
  badge.raycastTarget = false;
  hud.obj_displayLevelNormal = &badge.gameObject();
  engine::Transform& on = badge.transform();
  engine::UiText& level =
      kit::AddLabel(context, "Level", on, {{0.5f, 0.5f}, {0, 2}, {124, 40}}, "Level 1", kit::type::kHeading, palette::kTextLight);
  // The label carries a localization term and a formatter beside it. The screen is given the
  // formatter instead of the text, so a new level number goes through the localized pattern and
  // not over it.
  level.gameObject().AddComponent<Localize>().Term = "level_x";
  screen.levelText = &level.gameObject().AddComponent<LocalizeStringFormatter>();
  // The bare number test builds read; players see the badge.
  engine::UiText& number = kit::AddLabel(context, "TestProgress", on, {{0.5f, 0.5f}, {0, 2}, {124, 40}}, "1",
                                         kit::type::kBody, palette::kTextLight);
  number.gameObject().SetActive(false);
  screen.testProgressText = &number;
  // An empty rect with no graphic: a normal level draws no tag, yet the HUD has an object to
  // switch for it just as for the two harder kinds.
  hud.obj_displayLevelNormal_normal = &kit::AddRect(context, "Normal", on, {{0.5f, 0}, {0, 0}, {1, 1}}).gameObject();
  // Tags centred 30 below the middle of a badge 52 tall straddle its bottom edge. Difficulty sits
  // at x 36 and step at -36; being 64 wide, they span 4 to 68 and -68 to -4, inside the badge's
  // half width of 70. The two difficulty tags share one spot, as do the two step tags, so one of
  // each pair is meant to show.
  hud.obj_displayLevelNormal_hard = &AddTag(context, "Hard", on, {36, -30}, {64, 20}, "Hard", palette::kHeart);
  hud.obj_displayLevelNormal_superHard =
      &AddTag(context, "SuperHard", on, {36, -30}, {64, 20}, "Super hard", palette::kPurple);
  screen.normHolder = &AddTag(context, "StepOne", on, {-36, -30}, {64, 20}, "Step 1", palette::kSecondary);
  screen.hardHolder = &AddTag(context, "StepTwo", on, {-36, -30}, {64, 20}, "Step 2", palette::kPrimary);

  // Takes the very rectangle of the level badge, so the two are alternatives: this one starts
  // hidden and the level badge starts shown.
  kit::RoundedBox& challenge = kit::AddBox(context, "ChallengeBadge", root, {{0.5f, 1}, {0, -36}, {140, 52}},
                                           palette::kPurple, palette::kPanelEdge);
  challenge.raycastTarget = false;
  hud.obj_displayLevelChallenge = &challenge.gameObject();
  hud.txt_levelChallenge = &kit::AddLabel(context, "Day", challenge.transform(), {{0.5f, 0.5f}, {0, 2}, {124, 40}},
                                          "DAY 1", kit::type::kHeading, palette::kTextLight);
  challenge.gameObject().SetActive(false);

  kit::RoundedBox& clock =
      kit::AddBox(context, "Clock", root, {{1, 1}, {-64, -36}, {112, 52}}, palette::kPill, palette::kPill, 26);
  clock.raycastTarget = false;
  kit::AddImage(context, "Hourglass", clock.transform(), {{0, 0.5f}, {22, 0}, {28, 28}},
                kit::IconSprite(kit::IconKind::Hourglass));
  // Inside the pill the hourglass fills 8 to 36 and the time 36 to 104 of the 112 width. They
  // touch, so a larger icon would run into the digits.
  screen.timeCountText = &kit::AddLabel(context, "Time", clock.transform(), {{0, 0.5f}, {70, 1}, {68, 36}}, "01:00",
                                        kit::type::kHeading, palette::kTextLight);

  // Above the board's top row of holes.
  kit::GoldCounter& gold = kit::AddGoldCounter(context, root, {{0, 1}, {70, -82}, {120, 28}}, 0);
  hud.txt_gold = gold.amount;
  // Both badges are listed although one is hidden at first, since either may be the one on screen.
  // The gold counter reaches lowest, to 96 below the top edge (82 plus half of 28).
  return {pause.button->gameObject().GetComponent<engine::RectTransform>(),
          replay.button->gameObject().GetComponent<engine::RectTransform>(), &badge.rectTransform(),
          &challenge.rectTransform(), &clock.rectTransform(), gold.gameObject().GetComponent<engine::RectTransform>()};
}

// Returns the bar, which the board is kept above.
engine::RectTransform& AddBoosterBar(engine::Context& context, engine::Transform& root, FormGame_2& hud, GamePlay& board,
                                     UndoManager& history, ShowCantBooster& refusals) {
  // Under the board's lowest holes, the banner's strip just below.
  engine::RectTransform& bar = kit::AddRect(context, "Boosters", root, {{0.5f, 0}, {0, 58}, {360, 60}});
  engine::Transform& at = bar.transform();
  // Added before the buttons so that it draws behind them; at 62 against their 52 it shows as a
  // gold rim 5 wide.
  kit::RoundedBox& highlight = kit::AddBox(context, "UnscrewHighlight", at, {{0.5f, 0.5f}, {0, 0}, {62, 62}},
                                           palette::kGold, palette::kGoldEdge, 26);
  highlight.raycastTarget = false;
  hud.obj_highLightUnscrew = &highlight.gameObject();
  highlight.gameObject().SetActive(false);
  // The two arrays are paired by index, and the same index picks the column and the entry of
  // kUnlockLevel. The order therefore fixes undo at level 2, add-hole at 4, unscrew at 6 and
  // hammer at 8; reorder all three together.
  BoosterSlot* slots[] = {&hud.undoBtn, &hud.addHole, &hud.zidudBtn, &hud.hammerBtn};
  const std::int32_t numbers[] = {FormGame_2::kUndo, FormGame_2::kAddHole, FormGame_2::kUnscrew, FormGame_2::kHammer};
  for (int i = 0; i < 4; ++i) AddBoosterButton(context, at, i, numbers[i], *slots[i]);
  // Has to follow the loop, which creates the unscrew button and gives it its final position. The
  // highlight copies that position once and does not track later moves of the button.
  highlight.rectTransform().SetAnchoredPosition(
      hud.zidudBtn.button->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition());

  hud.boosterBar = &bar;
  // The listeners capture the HUD by reference, so it must outlive these buttons.
  hud.undoBtn.button->onClick.AddListener([&hud] { hud.Btn_Undo(false); });
  hud.addHole.button->onClick.AddListener([&hud] { hud.Btn_boosterPunching(false); });
  hud.zidudBtn.button->onClick.AddListener([&hud] { hud.Btn_boosterUnZidud(false); });
  hud.hammerBtn.button->onClick.AddListener([&hud] { hud.Btn_boosterHammer(false); });

  history.BtnUndo = hud.undoBtn.button;
  history.obj_cantUndo = &AddCantOverlay(context, *hud.undoBtn.button, &ShowCantBooster::Btn_clickCantUndo, refusals);
  engine::GameObject& cantHammer =
      AddCantOverlay(context, *hud.hammerBtn.button, &ShowCantBooster::Btn_clickCantHammer, refusals);
  // The undo history and the board share one hammer button and one overlay, so a change made by
  // either is what the other sees. The undo overlay goes to the history alone and the add-hole
  // overlay to the HUD alone.
  history.btnHammer = board.buttonHammer = hud.hammerBtn.button;
  history.obj_cantHammer = board.obj_cantHammer = &cantHammer;
  hud.obj_cantHole = &AddCantOverlay(context, *hud.addHole.button, &ShowCantBooster::Btn_clickCantKey, refusals);
  return bar;
}

// Between the booster buttons and the banner it offers to remove; the set-up places and shows it.
void AddRemoveAdsButton(engine::Context& context, engine::Transform& root, FormGame_2& hud) {
  kit::KitButton noAds = kit::AddButton(context, root,
                                        {"RemoveAds", "No ads", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0,
                                         {{0.5f, 0}, {0, 0}, {kRemoveAdsSize.x, kRemoveAdsSize.y}}});
  engine::GameObject& button = noAds.button->gameObject();
  // With the pivot at the bottom centre, the position set later is that of the button's bottom
  // edge, and its 28 of height grows upwards from there.
  button.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0});
  noAds.button->onClick.AddListener([&hud] { hud.Btn_OpenRemoveAds(); });
  hud.obj_buttonRemoveAds = &button;
  button.SetActive(false);
}

// AddToast returns the label, and its parent is the pill that moves and fades. The label is
// dereferenced through that parent, so it must stay a direct child of the pill. The text starts
// empty, to be filled by each refusal.
void AddRefusalToast(engine::Context& context, engine::Transform& root, ShowCantBooster& refusals) {
  engine::UiText& text = kit::AddToast(context, root, "", {0, -150});
  engine::GameObject& pill = text.transform().parent()->gameObject();
  refusals.label = &text;
  refusals.toast = pill.GetComponent<engine::RectTransform>();
  refusals.toastGroup = &pill.AddComponent<engine::CanvasGroup>();
  pill.SetActive(false);
}

// The add-hole punch: a bar that drops onto the hole the booster opens, strikes once and is put away.
std::shared_ptr<const engine::SkeletonData> PunchingSkeleton() {
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "punching";
  // A single bone 60 long, turned by -90 degrees so that it points down.
  data->bones = {{"punch", "", {0, 0}, -90, {1, 1}, 60}};
  data->skins = {"default"};
  engine::SkeletonAnimationDef strike;
  strike.name = "Punching";
  strike.duration = 0.45f;
  // The bar starts 90 above its rest, reaches it at 0.2 s and is back up at 40 by 0.45 s. The last
  // key falls on the strike's duration; change the two together, or the strike ends early or
  // idles.
  strike.timelines = {{"punch", {{0, {0, 90}, 0, {1, 1}}, {0.2f, {0, 0}, 0, {1, 1}}, {0.45f, {0, 40}, 0, {1, 1}}}}};
  data->animations = {strike};
  return data;
}

// The figure is created outside the HUD's canvas and draws by its own sorting order. The HUD gets
// its transform, to place it on a hole, and its animation component, to play the strike.
void AddPunching(engine::Context& context, FormGame_2& hud) {
  engine::GameObject& punch = context.CreateGameObject("AnimKey");
  auto& figure = punch.AddComponent<engine::SkeletonAnimation>(PunchingSkeleton());
  figure.sortingOrder = kPunchingOrder;
  // The completion handler holds a Ref rather than a raw pointer and checks it, so a figure
  // destroyed in the meantime is skipped.
  engine::Ref<engine::GameObject> shown = &punch;
  figure.player().state.complete.Add(&figure, [shown](const engine::TrackEntry&) {
    if (engine::GameObject* object = shown.get()) object->SetActive(false);
  });
  // Inactive both before its first use and after every finished strike, so it has to be activated
  // again before each play.
  punch.SetActive(false);
  hud.anim_key = &punch.transform();
  hud.skeletonGraphic = &figure;
}

}  // namespace

void BuildLevelHud(engine::Context& context, FormGame& screen, FormGame_2& hud, GamePlay& board, UndoManager& history) {
  engine::RectTransform& root = engine::CreateUiElement(context, "Hud", nullptr);
  root.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kHudCanvasOrder);
  engine::Transform& at = root.transform();

  // Starts fully transparent, for the screen to raise its alpha as time runs out. With raycasts
  // off, touches reach the board through the red.
  engine::RectTransform& overlay = kit::AddStretched(context, "OutOfTime", at);
  auto& red = overlay.gameObject().AddComponent<engine::UiImage>();
  red.color = engine::Color::FromRgb(0xE5484D, 0);
  red.raycastTarget = false;
  screen.img_hetTime = &red;
  AddPunching(context, hud);
  // A full-screen image with zero alpha draws nothing but still catches touches. It is added
  // before the top bar and the boosters, so those controls lie over it and keep their own taps.
  engine::RectTransform& cover = kit::AddStretched(context, "BlockInputIngame", at);
  cover.gameObject().AddComponent<engine::UiImage>().color = engine::Color::FromRgb(0, 0);
  cover.gameObject().AddComponent<BlockInputIngameControl>().formGame = &screen;

  std::vector<engine::Ref<engine::RectTransform>> topBar = AddTopBar(context, at, screen, hud);
  // Spans 92 to 116 above the bottom edge, just clear of the booster bar, whose top is at 88 (58
  // plus half of 60).
  screen.descGO = &kit::AddLabel(context, "Hint", at, {{0.5f, 0}, {0, 104}, {320, 24}},
                                 "Tap a screw, then a free hole", kit::type::kBody, palette::kTextLight)
                       .gameObject();
  engine::UiText& win = kit::AddLabel(context, "Win", at, {{0.5f, 0.5f}, {0, 120}, {320, 48}}, "Well done!",
                                      kit::type::kTitle, palette::kGold);
  screen.winGO = &win.gameObject();
  win.gameObject().SetActive(false);
  // Uses the same rectangle as the general hint, so the two would overprint if shown together;
  // this one starts hidden.
  engine::UiText& aiming = kit::AddLabel(context, "UsingHammer", at, {{0.5f, 0}, {0, 104}, {320, 24}},
                                         "Tap a loose plate to break it", kit::type::kBody, palette::kTextLight);
  hud.obj_usingHammer = &aiming.gameObject();
  aiming.gameObject().SetActive(false);

  // Created before the booster bar because the overlays' listeners bind to it. Its toast is filled
  // in further down by AddRefusalToast, which is in time, since no tap arrives while the HUD is
  // being built.
  auto& refusals = root.gameObject().AddComponent<ShowCantBooster>();
  engine::RectTransform& boosterBar = AddBoosterBar(context, at, hud, board, history, refusals);
  // The camera gets the controls the board must stay clear of, above and below. In a scene without
  // one the HUD is still built, and the list is dropped.
  if (auto* camera = context.FindObjectOfType<CamControl>(true)) {
    camera->hudAbove = std::move(topBar);
    camera->hudBelow = {&boosterBar};
  }
  // The no-move offer needs its watcher on the screen's own object; without that component no
  // offer is built.
  if (auto* watcher = screen.gameObject().GetComponent<WarningNoMoveControl>())
    BuildNoMoveOffer(context, boosterBar, hud, *watcher);
  AddRemoveAdsButton(context, at, hud);
  BuildLevelRaceFooters(context, at);
  AddRefusalToast(context, at, refusals);
  BuildVFXTxt(context, at);

  // The level screen's popups, over the HUD and under the framework popups.
  engine::RectTransform& layer = engine::CreateUiElement(context, "LevelPopups", nullptr);
  // A separate root canvas, so the popups layer as a group whatever the HUD's sibling order. Two
  // below the framework's popups leaves one order free in between.
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder - 2);
  // The buy popup opens over the challenge's offer.
  hud.popupBoosterChallenge = &BuildPopupBoosterChallenge(context, layer.transform());
  hud.popupBuyBooster = &BuildPopupBuyBooster(context, layer.transform());
  BuildPopupAlertBooster(context, layer.transform());
  hud.popupUseAddHole = &BuildPopupUseAddHole(context, layer.transform());
  hud.popupTutorial = &BuildPopupTutorial(context, layer.transform(), layer.transform());

  // The booster bar and the hints just over it stay above the banner, the board above them.
  auto& clearance = root.gameObject().AddComponent<BannerClearance>();
  // Runs last because it needs the bar and both hints to exist. The remove-ads button is left out,
  // as its height is set elsewhere, and so is the win label, which is anchored to the middle of
  // the screen.
  clearance.Lift(*hud.boosterBar);
  for (engine::GameObject* hint : {screen.descGO.get(), hud.obj_usingHammer.get()})
    clearance.Lift(*hint->GetComponent<engine::RectTransform>());
}

}  // namespace game
