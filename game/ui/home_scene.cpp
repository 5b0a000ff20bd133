#include "game/ui/home_scene.h"

#include "engine/core/context.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/board_palette.h"
#include "game/board/board_sprites.h"
#include "game/server/inbox_popups.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scene_shell.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr engine::Vec2 kPlaySize{220, 72};
constexpr float kPlayY = -150;

engine::UiText& Text(engine::Context& ctx, const char* name, engine::Transform& parent, const char* text, float size) {
  engine::RectTransform& rect = engine::CreateUiElement(ctx, name, &parent);
  rect.SetSizeDelta({340, size * 1.6f});
  auto& label = rect.gameObject().AddComponent<engine::UiText>(text);
  label.fontSize = size;
  label.bold = true;
  return label;
}

engine::GameObject& PlayButton(engine::Context& ctx, engine::Transform& parent, FormHome& home) {
  kit::ButtonDef def;
  def.name = "Play";
  def.label = "Play";
  def.placement = {{0.5f, 0.5f}, {0, kPlayY}, kPlaySize};
  engine::Button& button = *kit::AddButton(ctx, parent, def).button;
  // The button and the screen belong to one scene and go together.
  button.onClick.AddListener([&home] { home.Btn_playOpenWinStreak(); });
  return button.gameObject();
}

}  // namespace

void BuildHomeScene(engine::Context& ctx) {
  BuildScreenCamera(ctx);
  engine::RectTransform& root = engine::CreateUiElement(ctx, "Canvas", nullptr);
  root.gameObject().AddComponent<engine::Canvas>();
  engine::RectTransform& background = engine::CreateUiElement(ctx, "Background", &root.transform());
  background.StretchToParent();
  background.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare).color = board_palette::kBackboard;

  engine::RectTransform& screen = engine::CreateUiElement(ctx, "Home", &root.transform());
  screen.StretchToParent();
  engine::UiText& title = Text(ctx, "Title", screen.transform(), "Nembrix", 56);
  title.rectTransform().SetAnchoredPosition({0, 140});
  title.color = board_palette::kWoodLight;
  auto& home = screen.gameObject().AddComponent<FormHome>();
  auto& bar = screen.gameObject().AddComponent<FormHome_2>();
  home.formHome_2 = &bar;
  bar.obj_btnPlayNormal = &PlayButton(ctx, screen.transform(), home);
  XEOServerPlugins::Inbox::AddMailbox(ctx, screen.transform());
  AddScenePopups(ctx, Scene::Home);

  BuildSceneShell(ctx).formHome = &home;
}

}  // namespace game
