/*
 * Builds the first scene in code: managers, loading screen, popups and shell, then the link that
 * tells the screen its data is ready. BuildLoadingScreen can also be used alone and makes only the
 * camera, canvas, sign, texts and bar. The bar's fill is handed to FormLoading, which shares its
 * size constants with the layout here.
 */
#include "game/ui/loading_scene.h"

#include <string>

#include "engine/core/context.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/board_palette.h"
#include "game/core/data_manager.h"
#include "game/ui/form_loading.h"
#include "game/ui/kit/kit_scenery.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scene_shell.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// The bar's artwork is laid out on a 720-unit-wide screen: the canvas draws at half scale on a 360-pixel phone.
constexpr float kCanvasScale = 0.5f;
// Sizes here are canvas units: at scale 0.5 the 610 by 56 track covers 305 by 28 pixels.
constexpr engine::Vec2 kTrackSize{610, 56};
constexpr float kTrackY = -330;
constexpr float kTitleY = 300;
constexpr engine::Vec2 kSignSize{600, 240};
// The fill sits this far inside the track's left end.
constexpr float kFillInset = (kTrackSize.y - FormLoading::kFillHeight) / 2;

engine::UiText& Label(engine::Context& ctx, const char* name, engine::Transform& parent, const char* text,
                      float size, engine::Vec2 at) {
  engine::RectTransform& rect = engine::CreateUiElement(ctx, name, &parent);
  // The box is 1.6 times as high as the font size, so the title's 110 gets 176 units.
  rect.SetSizeDelta({700, size * 1.6f});
  rect.SetAnchoredPosition(at);
  auto& label = rect.gameObject().AddComponent<engine::UiText>(text);
  label.fontSize = size;
  label.bold = true;
  label.color = board_palette::kWoodLight;
  return label;
}

engine::RectTransform& Bar(engine::Context& ctx, engine::Transform& parent) {
  engine::RectTransform& track = engine::CreateUiElement(ctx, "Bar", &parent);
  track.SetSizeDelta(kTrackSize);
  track.SetAnchoredPosition({0, kTrackY});
  track.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare).color = board_palette::kHole;
  engine::RectTransform& fill = engine::CreateUiElement(ctx, "Fill", &track.transform());
  // Anchor and pivot both sit at the middle of the left edge, so a change of width moves only the
  // right end. With a centred pivot the bar would grow both ways.
  fill.SetAnchors({0, 0.5f}, {0, 0.5f});
  fill.SetPivot({0, 0.5f});
  fill.SetAnchoredPosition({kFillInset, 0});
  fill.SetSizeDelta({FormLoading::kFillStartWidth, FormLoading::kFillHeight});
  fill.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare).color = board_palette::kWood;
  return fill;
}

}  // namespace

FormLoading& BuildLoadingScreen(engine::Context& ctx) {
  BuildScreenCamera(ctx);
  engine::RectTransform& root = engine::CreateUiElement(ctx, "Canvas", nullptr);
  root.gameObject().AddComponent<engine::Canvas>().scaleFactor = kCanvasScale;
  kit::AddScenery(ctx, root.transform(), kit::kValleySprite);

  engine::RectTransform& screen = engine::CreateUiElement(ctx, "FormLoading", &root.transform());
  screen.StretchToParent();
  // The name on the sign Home's valley is seen from.
  engine::RectTransform& sign = engine::CreateUiElement(ctx, "Sign", &screen.transform());
  // The sign shares the title's height and is created before it, so that the text lies on top of
  // the board.
  sign.SetSizeDelta(kSignSize);
  sign.SetAnchoredPosition({0, kTitleY});
  sign.gameObject().AddComponent<engine::UiImage>(std::string(kit::kSignSprite)).raycastTarget = false;
  Label(ctx, "Title", screen.transform(), "Nembrix", 110, {0, kTitleY}).color = kit::palette::kTextLight;
  Label(ctx, "Loading", screen.transform(), "Loading...", 36, {0, kTrackY - 70}).color = kit::palette::kInk;
  auto& form = screen.gameObject().AddComponent<FormLoading>();
  // The controller has no fill until this line, so it has to be set before the form is used to
  // show progress.
  form.fillImage = &Bar(ctx, screen.transform());
  return form;
}

void BuildLoadingScene(engine::Context& ctx) {
  // The managers come first because the save manager they return is needed for the subscription at
  // the end.
  DataManager& data = BuildManagers(ctx);
  FormLoading& form = BuildLoadingScreen(ctx);
  AddScenePopups(ctx, Scene::Loading);
  BuildSceneShell(ctx).formLoading = &form;
  // The subscription is made last, when the popups and the shell are in place, so a notification
  // that reaches the form finds the whole scene built. It is registered under the form as its key.
  data.OnDataInitComplete.Add(&form, [&form] { form.OnLoadDataComplete(); });
}

}  // namespace game
