// The Challenge scene: the colour-sort board from its built-in picture, the
// taps, the screen with its countdown and its popups, and the scene shell.

#include "game/ui/challenge_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/image.h"
#include "engine/render/camera.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/board_palette.h"
#include "game/board/board_physics.h"
#include "game/progression/challenge_board.h"
#include "game/progression/challenge_spawn.h"
#include "game/ui/form_challenge.h"
#include "game/ui/popup_challenge_ss.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scene_shell.h"
#include "game/ui/scenes.h"
#include "game/ui/skins/skin_screens.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/loop_effects.h"

#if NEMBRIX_MARKETING_BUILD
#include "game/tools/cheat/challenge_cheats.h"
#endif

namespace game {
namespace {

// The board's picture, bottom row first: each letter a colour, '.' no hole.
constexpr const char* kPicture[] = {"ABCD", "BCDA", "CDAB"};
// Letters map to these by position, A to the first and E to the fifth; PixelArt takes the index
// modulo the count, so F would get A's colour again.
constexpr engine::Color kPaletteColors[] = {kit::palette::kClose, kit::palette::kBlue, kit::palette::kGold,
                                            kit::palette::kGreen, kit::palette::kPurple};
constexpr float kHoleSide = 1.1f;
constexpr float kHeadSide = 0.8f;
constexpr float kMinCamera = 11;
constexpr float kMaxCamera = 100;

// Higher orders draw on top: a hole uses 1, a screw's body 2 and its head 3, so a screw covers the
// hole it sits in.
engine::SpriteRenderer& Sprite(engine::GameObject& object, const char* sprite, engine::Color color, int order) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
  renderer.color = color;
  renderer.sortingOrder = order;
  return renderer;
}

// A collider for taps, on the layer the taps ask for.
void Tappable(engine::GameObject& object, int layer, float radius) {
  // The layer must match a mask set in BuildChallengeScene; holes and screws use different layers,
  // so a tap can ask for one kind.
  object.SetLayer(layer);
  object.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
}

// The root carries the component and the collider and is not scaled here; the body and head are
// separate scaled children. Moving the root moves the whole screw, and neither sprite's stretch
// distorts the other or the collider.
ChallengeZidud& MakeScrew(engine::Context& ctx, engine::Transform& parent) {
  engine::GameObject& root = ctx.CreateGameObject("Zidud");
  root.transform().SetParent(&parent, false);
  auto& screw = root.AddComponent<ChallengeZidud>();
  Tappable(root, board_physics::kZidudLayer, kHoleSide * 0.5f);
  engine::GameObject& body = ctx.CreateGameObject("Body");
  body.transform().SetParent(&root.transform(), false);
  body.transform().SetLocalScale({0.3f, 0.9f, 1});
  screw.bodyRend = &Sprite(body, engine::sprites::kSquare, engine::Color::White(), 2);
  screw.zidudBody = &body.transform();
  engine::GameObject& head = ctx.CreateGameObject("Head");
  head.transform().SetParent(&root.transform(), false);
  head.transform().SetLocalScale({kHeadSide, kHeadSide, 1});
  screw.zidudRend = &Sprite(head, engine::sprites::kCircle, engine::Color::White(), 3);
  screw.zidudHead = &head.transform();
  return screw;
}

ChallengeHole& MakeHole(engine::Context& ctx, engine::Transform& parent) {
  engine::GameObject& hole = ctx.CreateGameObject("Hole");
  hole.transform().SetParent(&parent, false);
  hole.transform().SetLocalScale({kHoleSide, kHoleSide, 1});
  auto& slot = hole.AddComponent<ChallengeHole>();
  slot.holeSpr = &Sprite(hole, engine::sprites::kCircle, engine::Color::White(), 1);
  // Half of the unit sprite before scaling; this object's 1.1 scale brings it to the same 0.55
  // that MakeScrew sets directly on its unscaled root.
  Tappable(hole, board_physics::kHoleLayer, 0.5f);
  return slot;
}

ChallengeSampleHole& MakeSampleHole(engine::Context& ctx, engine::Transform& parent) {
  engine::GameObject& cell = ctx.CreateGameObject("SampleHole");
  cell.transform().SetParent(&parent, false);
  return cell.AddComponent<ChallengeSampleHole>();
}

// The board's picture: a pixel a letter, transparent where there is no hole.
engine::Image PixelArt() {
  const auto rows = static_cast<int>(std::size(kPicture));
  // The first string sets the width of the whole picture, so the other rows must be just as long;
  // three rows of four letters give a 4 by 3 image.
  const auto columns = static_cast<int>(std::string(kPicture[0]).size());
  engine::Image picture(columns, rows);
  const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const char pixel = kPicture[y][x];
      if (pixel == '.') continue;
      const engine::Color c = kPaletteColors[(pixel - 'A') % std::size(kPaletteColors)];
      // Flips the rows: string 0, the bottom one, lands on image row 2 and string 2 on image row
      // 0. The A that ends string 1 goes to (3, 1).
      picture.Set(x, rows - 1 - y, {byte(c.r), byte(c.g), byte(c.b), 255});
    }
  return picture;
}

// Works in a fixed order: the spawner gets its picture, holders and templates, then Spawn runs on
// them, and after that CheckAllScrews receives the screw factory and the context's random source.
ChallengeLevel& BuildBoard(engine::Context& ctx) {
  engine::GameObject& object = ctx.CreateGameObject("ChallengeLevel");
  auto& board = object.AddComponent<ChallengeLevel>();
  board.challengeName = "Colour Rows";
  // The grid the picture is read onto; players never see it.
  engine::GameObject& samples = ctx.CreateGameObject("SampleHolder");
  samples.SetActive(false);
  auto& spawn = ctx.CreateGameObject("ChallengeSpawn").AddComponent<ChallengeSpawn>();
  spawn.pixelArt = PixelArt();
  spawn.sampleHolder = &samples.transform();
  spawn.levelHoler = &object.transform();
  spawn.currentChallengeLevel = &board;
  // Both templates hold the context by reference and are stored on the spawner, so the context
  // must outlive it.
  spawn.holeTemplate = [&ctx](engine::Transform& parent) -> ChallengeHole& { return MakeHole(ctx, parent); };
  spawn.sampleHoleTemplate = [&ctx](engine::Transform& parent) -> ChallengeSampleHole& {
    return MakeSampleHole(ctx, parent);
  };
  spawn.Spawn();
  board.CheckAllScrews([&ctx](engine::Transform& parent) -> ChallengeZidud& { return MakeScrew(ctx, parent); },
                       ctx.random());
  return board;
}

// Turns the board's width into half the view's height: the width plus one unit of margin, times
// the screen's height over its width, halved. On a screen twice as tall as wide, a width of 15
// gives 16, while a width of 4 gives 5 and is raised to 11.
void FrameBoard(engine::Context& ctx, const ChallengeLevel& board) {
  engine::Camera* camera = engine::Camera::main(ctx);
  if (!camera) return;
  const engine::Vec2 screen = kit::kScreen;
  camera->orthographicSize = std::clamp((board.widthCount + 1) / screen.x * screen.y * 0.5f, kMinCamera, kMaxCamera);
}

// The win body needs 260 before title and padding: figure 120, text 60, button 56 and two gaps of
// 12.
constexpr float kWinPopupHeight = 420;
// The same sum for the photo popup is 320 + 30 + 56 + 24 = 430, so a taller kPhotoSize needs a
// taller popup too.
constexpr float kPhotoPopupHeight = 520;
constexpr engine::Vec2 kPhotoSize{200, 320};
constexpr engine::Vec2 kWinFigureSize{120, 120};
constexpr float kWinFigureScale = 1;
constexpr engine::Vec2 kWinBurstSize{300, 300};
constexpr int kWinStars = 10;
constexpr float kWinStarSide = 46;
constexpr float kWinBurstRadius = 120;

// The win's burst over the board: stars round the centre that pop in.
engine::GameObject& BuildWinEffect(engine::Context& ctx, engine::Transform& parent) {
  engine::RectTransform& burst = kit::AddRect(ctx, "WinEffect", parent, kit::Sized(kWinBurstSize));
  for (int i = 0; i < kWinStars; ++i) {
    // Star 0 sits at (120, 0) with side 46; star 1 is 36 degrees further round, near (97, 71),
    // with side 27.6. An even star count keeps the two sizes alternating where the ring closes.
    const float angle = static_cast<float>(i) * 2 * 3.14159265f / kWinStars;
    const float side = i % 2 == 0 ? kWinStarSide : kWinStarSide * 0.6f;
    kit::AddImage(ctx, "Star" + std::to_string(i), burst.transform(),
                  {{0.5f, 0.5f}, {std::cos(angle) * kWinBurstRadius, std::sin(angle) * kWinBurstRadius}, {side, side}},
                  kit::IconSprite(kit::IconKind::Star));
  }
  auto& pop = burst.gameObject().AddComponent<PopupEffect>();
  pop.popupTf = &burst.transform();
  // Left switched off, so the burst shows only after the holder of the returned object activates
  // it.
  burst.gameObject().SetActive(false);
  return burst.gameObject();
}

// Adds a 220 by 56 button to a stack and hooks up its click. It returns the button's object so
// that a caller can keep it, as the lose popup does for revive and replay; the other callers
// ignore it.
template <class F>
engine::GameObject& Button(engine::Context& ctx, const kit::Stack& stack, const char* name, const std::string& label,
                           kit::ButtonStyle style, F onClick, kit::ButtonBadge badge = kit::ButtonBadge::None) {
  kit::KitButton button = kit::AddButton(ctx, stack, {name, label, style, badge, 0, kit::Sized({220, 56})});
  button.button->onClick.AddListener(std::move(onClick));
  return button.button->gameObject();
}

template <class T>
struct ScenePopup {
  T& popup;
  kit::Column body;
};

// A popup of the scene: the kit's frame over a dimmer, its body a column of its own buttons.
template <class T>
ScenePopup<T> Popup(engine::Context& ctx, engine::Transform& parent, const char* name, const char* title,
                    float height = 300) {
  kit::PopupPanel frame = kit::AddPopupPanel(ctx, parent, name, kit::Term(ctx, title), {300, height});
  // As first sibling the dimmer draws behind the panel's own parts; added last, it would otherwise
  // cover them.
  kit::AddDimmer(ctx, frame.root->transform()).transform().SetAsFirstSibling();
  kit::Column body =
      kit::AsColumn(*frame.content, {.spacing = 12, .padding = {0, 0, 12, 12}, .size = kit::StackSize::Placed});
  T& popup = frame.root->gameObject().template AddComponent<T>();
  // The kit's close button is hidden, so a popup made here needs a button of its own in the body
  // as the way out.
  frame.closeButton->gameObject().SetActive(false);
  frame.root->gameObject().SetActive(false);
  return {popup, body};
}

// Builds each popup hidden, wires its buttons and stores a pointer to it on the screen. The click
// handlers capture references to the popup components, not to this function's locals, so they stay
// valid after it returns for as long as the popups exist.
void BuildPopups(engine::Context& ctx, engine::Transform& parent, FormChallenge& screen) {
  using kit::ButtonStyle;
  auto tutPopup = Popup<PopupChallengeTut>(ctx, parent, "PopupChallengeTut", "sort_tut_title");
  auto& tut = tutPopup.popup;
  // One variable serves each popup's column in turn; it must be reassigned before the next popup's
  // buttons are added, or they land in the previous popup.
  kit::Column body = tutPopup.body;
  kit::AddLabel(ctx, "Text", body, kit::Sized({260, 110}), kit::Term(ctx, "sort_tut_body"), kit::type::kBody);
  Button(ctx, body, "Ok", kit::Term(ctx, "challenge_ok"), ButtonStyle::Primary, [&tut] { tut.Close(); });
  screen.popupChallengeTut = &tut;

  auto pausePopup = Popup<PopupChallengePause>(ctx, parent, "PopupChallengePause", "sort_pause_title");
  auto& pause = pausePopup.popup;
  body = pausePopup.body;
  Button(ctx, body, "Continue", kit::Term(ctx, "sort_continue"), ButtonStyle::Primary, [&pause] { pause.Continue(); });
  Button(ctx, body, "Home", kit::Term(ctx, "sort_home"), ButtonStyle::Secondary, [&pause] { pause.Home(); });
  screen.popupChallengePause = &pause;

  auto losePopup = Popup<PopupChallengeLose>(ctx, parent, "PopupChallengeLose", "out_of_time", 340);
  auto& lose = losePopup.popup;
  body = losePopup.body;
  lose.reviveGO = &Button(ctx, body, "Revive", kit::Term(ctx, "sort_revive"), ButtonStyle::Primary,
                          [&lose] { lose.ReviveTime(); });
  lose.rechalllengeGO = &Button(ctx, body, "Replay", kit::Term(ctx, "quit_retry"), ButtonStyle::Secondary,
                                [&lose] { lose.Replay(); });
  Button(ctx, body, "Close", kit::Term(ctx, "sort_close"), ButtonStyle::Secondary, [&lose] { lose.Close(); });
  screen.popupChallengeLose = &lose;

  auto boosterPopup = Popup<PopupChallengeBooster>(ctx, parent, "PopupChallengeBooster", "sort_revive_title", 340);
  auto& booster = boosterPopup.popup;
  body = boosterPopup.body;
  booster.ticketText = &kit::AddLabel(ctx, "Tickets", body, kit::Sized({200, 30}), "0", kit::type::kHeading);
  Button(ctx, body, "Ticket", kit::Term(ctx, "sort_revive_ticket"), ButtonStyle::Primary,
         [&booster] { booster.ReviveTicket(); });
  Button(ctx, body, "Ads", kit::Term(ctx, "sort_revive_ad"), ButtonStyle::Primary, [&booster] { booster.ReviveAds(); },
         kit::ButtonBadge::Ad);
  Button(ctx, body, "Close", kit::Term(ctx, "sort_close"), ButtonStyle::Secondary, [&booster] { booster.Close(); });
  screen.popupChallengeBooster = &booster;

  auto winPopup = Popup<PopupChallengeWin>(ctx, parent, "PopupChallengeWin", "sort_win_title", kWinPopupHeight);
  auto& win = winPopup.popup;
  body = winPopup.body;
  win.zidudSkinAnim = &AddSkinFigure(ctx, body, kit::Sized(kWinFigureSize), kWinFigureScale);
  win.resultText = &kit::AddLabel(ctx, "Result", body, kit::Sized({260, 60}), kit::Term(ctx, "sort_win_body"),
                                  kit::type::kBody);
  Button(ctx, body, "Continue", kit::Term(ctx, "sort_continue"), ButtonStyle::Primary, [&win] { win.Continue(); });
  screen.popupChallengeWin = &win;

  auto photoPopup = Popup<PopupChallengeSS>(ctx, parent, "PopupChallengeSS", "sort_photo_title", kPhotoPopupHeight);
  PopupChallengeSS& photo = photoPopup.popup;
  body = photoPopup.body;
  engine::RectTransform& frame = kit::AddRect(ctx, "Picture", body, kit::Sized(kPhotoSize));
  photo.transImgSSContainer = &frame.transform();
  // Added before the shot so that it draws beneath; the shot is 188 by 308, which leaves 12 units
  // of the mat uncovered on each axis.
  kit::AddBox(ctx, "Mat", frame.transform(), kit::Sized(kPhotoSize), kit::palette::kInset, kit::palette::kGoldEdge, 8);
  photo.imgSS = &kit::AddImage(ctx, "Shot", frame.transform(), kit::Sized(kPhotoSize - engine::Vec2{12, 12}), "");
  photo.noPicture = &kit::AddLabel(ctx, "None", frame.transform(), kit::Sized(kPhotoSize - engine::Vec2{20, 20}),
                                   kit::Term(ctx, "sort_photo_none"), kit::type::kBody)
                         .gameObject();
  photo.txtLeveName = &kit::AddLabel(ctx, "Name", body, kit::Sized({260, 30}), "", kit::type::kHeading);
  // Made directly through the kit because the popup keeps the button itself, not its object; no
  // click listener is attached at this point.
  photo.btContinue = kit::AddButton(ctx, body, {"Continue", kit::Term(ctx, "sort_continue"), ButtonStyle::Primary,
                                                kit::ButtonBadge::None, 0, kit::Sized({220, 56})})
                         .button;
  screen.popSS = &photo;

  // The ticket shop: tickets come only with the save record, so it tells so and closes.
  kit::PopupPanel shop = kit::AddPopupPanel(ctx, parent, "PopupShopTicket", kit::Term(ctx, "sort_tickets_title"), {300, 240});
  kit::AddDimmer(ctx, shop.root->transform()).transform().SetAsFirstSibling();
  kit::AddLabel(ctx, "Text", shop.content->transform(), kit::Sized({260, 80}), kit::Term(ctx, "sort_tickets_body"),
                kit::type::kBody);
  // This popup has no component of its own: the screen keeps the plain root object, and the kit's
  // close button stays visible and simply switches that object off.
  engine::GameObject& shopRoot = shop.root->gameObject();
  shop.closeButton->onClick.AddListener([&shopRoot] { shopRoot.SetActive(false); });
  shopRoot.SetActive(false);
  screen.popupShopTicket = &shopRoot;
}

}  // namespace

// Assembles the scene in dependency order. The camera comes before FrameBoard looks for it, and
// the board before the manager, the taps and the screen that point at it. The screen exists before
// the buttons whose handlers capture it, and its popups are attached before the shell receives it.
void BuildChallengeScene(engine::Context& ctx) {
  BuildScreenCamera(ctx);
  ChallengeLevelManager& manager = ctx.CreateGameObject("ChallengeLevelManager").AddComponent<ChallengeLevelManager>();
  ChallengeLevel& board = BuildBoard(ctx);
  manager.currentLevel = &board;
  FrameBoard(ctx, board);
  auto& taps = ctx.CreateGameObject("ChallengeGamePlay").AddComponent<ChallengeGamePlay>();
  taps.level = &board;
  // These are bit masks, not layer numbers, and must name the same layers the colliders got in
  // MakeHole and MakeScrew, or taps would look for them on the wrong layer.
  taps.holeLayer = 1u << board_physics::kHoleLayer;
  taps.zidudLayer = 1u << board_physics::kZidudLayer;

  AddScenePopups(ctx, Scene::Challenge);
  engine::RectTransform& root = engine::CreateUiElement(ctx, "Canvas", nullptr);
  root.gameObject().AddComponent<engine::Canvas>();
  engine::RectTransform& screenRect = kit::AddStretched(ctx, "Challenge", root.transform());
  FormChallenge& screen = screenRect.gameObject().AddComponent<FormChallenge>();
  screen.level = &board;
  // The four children take 56 + 120 + 76 + 56 = 308, and three gaps of 8 make 332, so only 8 of
  // the 340 width are spare.
  kit::Row bar = kit::AddRow(ctx, "TopBar", screenRect.transform(),
                             {.spacing = 8, .placement = {{0.5f, 1}, {0, -40}, {340, 60}}});
  kit::KitButton pause = kit::AddButton(
      ctx, bar, {"Pause", "II", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({56, 52})});
  pause.button->onClick.AddListener([&screen] { screen.PauseBtn(); });
  kit::RoundedBox& clock = kit::AddBox(ctx, "Time", bar, kit::Sized({120, 52}), kit::palette::kPill, kit::palette::kPill);
  screen.timeCountText = &kit::AddLabel(ctx, "Label", clock.transform(), kit::Sized({110, 44}), "",
                                        kit::type::kHeading, kit::palette::kTextLight);
  kit::KitButton photo = kit::AddButton(
      ctx, bar, {"Photo", kit::Term(ctx, "sort_photo"), kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({76, 52})});
  photo.button->onClick.AddListener([&screen] { screen.TakeScreenShot(); });
  manager.btSS = &photo.button->gameObject();
  kit::KitButton help = kit::AddButton(
      ctx, bar, {"Help", "?", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized({56, 52})});
  help.button->onClick.AddListener([&screen] { screen.OpenPopupChallengeTut(); });
  // Siblings draw in order: added after the top bar, the burst covers it, and the popups, added
  // later under the canvas root, cover the burst.
  manager.winEffect = &BuildWinEffect(ctx, screenRect.transform());
  BuildPopups(ctx, root.transform(), screen);
#if NEMBRIX_MARKETING_BUILD
  // Dereferences winEffect, so it has to stay below the line that sets it.
  PlaceChallengeCheats(ctx, screen, *manager.winEffect);
#endif
  BuildSceneShell(ctx).formChallenge = &screen;
}

}  // namespace game
