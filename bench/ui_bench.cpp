// Cost of a screen of 500 UI elements: 100 rows (background, icon, label,
// button and its label) in a vertical layout inside a masked scroll view,
// laid out and drawn on the offscreen surface.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/core/context.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/board_sprites.h"

namespace {

// The app is the one owner here. The three pointers refer to objects made through its context, so
// keep the whole struct alive for as long as any of them is used.
struct UiScreen {
  std::unique_ptr<engine::App> app;
  engine::Renderer2D* renderer = nullptr;
  engine::Ui* ui = nullptr;
  engine::RectTransform* content = nullptr;
};

// Climbs from the working directory until a folder holds assets/fonts, so the benchmark can be
// started from a build folder below the project root. The result is an empty path when no parent
// has it.
std::filesystem::path FontDirectory() {
  for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "assets/fonts")) return dir / "assets/fonts";
    // A root directory is its own parent and never becomes empty, so without this check the climb
    // would not end.
    if (dir == dir.parent_path()) break;
  }
  return {};
}

engine::RectTransform& Element(engine::Context& ctx, const char* name, engine::Transform& parent, engine::Vec2 size,
                               engine::Vec2 at = {0, 0}) {
  engine::RectTransform& rt = engine::CreateUiElement(ctx, name, &parent);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(at);
  return rt;
}

// Builds the tree from the canvas down, since an element needs its parent first. Each of the 100
// passes adds five elements, which gives the 500; canvas, scroll view and content come on top.
UiScreen BuildScreen() {
  UiScreen s;
  engine::AppOptions options;
  options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  s.app = std::make_unique<engine::App>(std::move(options));
  engine::Context& ctx = s.app->context();
  engine::SdlRenderBackendDef def;
  def.fontDirectory = FontDirectory();
  std::string error;
  s.renderer = &ctx.AddSubsystem<engine::Renderer2D>(engine::CreateOffscreenRenderBackend(def, &error));
  game::RegisterBoardSprites(s.renderer->sprites());
  s.ui = &ctx.AddSubsystem<engine::Ui>();

  engine::LoadingScope scope(ctx);
  engine::RectTransform& canvas = engine::CreateUiElement(ctx, "Canvas", nullptr);
  canvas.gameObject().AddComponent<engine::Canvas>();
  engine::RectTransform& view = Element(ctx, "Scroll", canvas.transform(), {340, 620});
  view.gameObject().AddComponent<engine::Mask>();
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform& content = engine::CreateUiElement(ctx, "Content", &view.transform());
  // Anchors on the parent's top edge from side to side, with the pivot at the top, keep the
  // column's top in place while the layout group fits its height to the rows.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 4;
  column.stretchChildren = true;
  column.fitToContent = true;
  scroll.content = content;
  for (int i = 0; i < 100; ++i) {
    engine::RectTransform& row = Element(ctx, "Row", content.transform(), {340, 48});
    row.gameObject().AddComponent<engine::UiImage>(game::sprites::kPanel);
    Element(ctx, "Icon", row.transform(), {36, 36}, {-145, 0})
        .gameObject()
        .AddComponent<engine::UiImage>(game::sprites::kIconCoin)
        .preserveAspect = true;
    Element(ctx, "Label", row.transform(), {160, 36}, {-30, 0})
        .gameObject()
        .AddComponent<engine::UiText>("Reward " + std::to_string(i + 1));
    engine::RectTransform& button = Element(ctx, "Claim", row.transform(), {90, 36}, {115, 0});
    button.gameObject().AddComponent<engine::UiImage>();
    button.gameObject().AddComponent<engine::Button>();
    Element(ctx, "Label", button.transform(), {90, 36}).gameObject().AddComponent<engine::UiText>("Claim");
  }
  s.content = &content;
  return s;
}

// Times layout alone; nothing is rendered. The update before the loop keeps the first layout of
// the new tree out of the measurement.
void BM_UiLayoutOf500Elements(benchmark::State& state) {
  UiScreen s = BuildScreen();
  s.ui->ForceUpdateCanvases();
  float y = 0;
  for (auto _ : state) {
    // y runs 0, 7, 14 up to 4004, then returns to 0. The rows take 100 * 48 + 99 * 4 = 5196 units
    // and the view shows 620, so the offset stays below the 4576 that can be scrolled.
    y = y > 4000 ? 0 : y + 7;  // scrolling moves the rows, so their rects must follow
    s.content->SetAnchoredPosition({0, y});
    s.ui->ForceUpdateCanvases();
    benchmark::DoNotOptimize(s.ui->drawItems().size());
  }
}
BENCHMARK(BM_UiLayoutOf500Elements);

// Nothing on the screen changes between frames, so this times drawing a settled screen. The first
// Render call stays outside the loop because it also meets the freshly built tree.
void BM_UiDrawOf500ElementsOffscreen(benchmark::State& state) {
  UiScreen s = BuildScreen();
  s.renderer->Render();
  for (auto _ : state) s.renderer->Render();
}
BENCHMARK(BM_UiDrawOf500ElementsOffscreen);

}  // namespace
