// A popup as the game builds them: a dimmer under a panel with a title, a
// row of buttons in a horizontal layout and a scroll view of 30 rows cloned
// from a prefab, drawn offscreen and clicked by an input script.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "game/board/board_palette.h"
#include "game/board/board_sprites.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::Color;
using engine::Vec2;

// Odd rows use this colour and even rows the next. The pixel checks tell rows from the panel by
// these values, so they must stay distinct from the panel's colours.
constexpr Color kRowA = Color::FromRgb(0x3E6FB0);
constexpr Color kRowB = Color::FromRgb(0x2F5A92);
constexpr Color kButton = Color::FromRgb(0x4CAF50);
// Must match the names given in the `PopupScene` constructor, since both the click script and
// `RowAt` find rows through it.
constexpr const char* kContent = "Popups/Panel/Scroll/Content";

// A free function because its result goes to the base class constructor, before any member of
// `PopupScene` exists. The script names its target by path, so it can be written before the row is
// built. The check is an `EXPECT` because a fatal `ASSERT` can't be used in a function that
// returns a value.
engine::InputScript ClickThirdRow() {
  engine::InputScript script;
  engine::InputScriptError error;
  const std::string line = std::string("{\"frame\": 5, \"click\": \"") + kContent + "/Row 3/Claim\"}";
  EXPECT_TRUE(engine::ParseInputScript(line, script, error)) << error.message;
  return script;
}

engine::RectTransform& Element(engine::Context& ctx, const char* name, engine::Transform& parent, Vec2 size) {
  engine::RectTransform& rt = engine::CreateUiElement(ctx, name, &parent);
  rt.SetSizeDelta(size);
  return rt;
}

engine::UiText& Label(engine::Context& ctx, engine::Transform& parent, const std::string& text, Vec2 size,
                      float fontSize, Color color) {
  auto& label = Element(ctx, "Label", parent, size).gameObject().AddComponent<engine::UiText>(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// The label is a child as large as the button and centred on it. The Button component sits on the
// outer element, beside the image, and that element's name is the one paths must use.
engine::Button& AddButton(engine::Context& ctx, const char* name, engine::Transform& parent, Vec2 size,
                          const std::string& text) {
  engine::RectTransform& rt = Element(ctx, name, parent, size);
  rt.gameObject().AddComponent<engine::UiImage>().color = kButton;
  Label(ctx, rt.transform(), text, size, 20, Color::White()).bold = true;
  return rt.gameObject().AddComponent<engine::Button>();
}

class PopupScene : public UiScene {
 protected:
  PopupScene() : UiScene(true, {360, 640}, ClickThirdRow()) {
    // The factory builds a row without a parent; `Instantiate` supplies one for each clone. The
    // names "Label" and "Claim" are looked up again when the clones are filled in, so they must
    // stay as they are.
    ctx().prefabs().Register("Row", [](engine::Context& c) -> engine::GameObject& {
      engine::RectTransform& row = engine::CreateUiElement(c, "Row", nullptr);
      row.SetSizeDelta({280, 52});
      row.gameObject().AddComponent<engine::UiImage>();
      engine::UiText& label = Label(c, row.transform(), "Row", {150, 40}, 20, Color::White());
      label.alignment = engine::TextAnchor::kMiddleLeft;
      // Measured from the row's middle, the label covers -130 to 20 and the button below 40 to
      // 130, so both fit the row's half width of 140 without touching.
      label.rectTransform().SetAnchoredPosition({-55, 0});
      AddButton(c, "Claim", row.transform(), {90, 40}, "Claim").GetComponent<engine::RectTransform>()->SetAnchoredPosition({85, 0});
      return row.gameObject();
    });
    engine::LoadingScope scope(ctx());
    engine::RectTransform& canvas = engine::CreateUiElement(ctx(), "Popups", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>();

    // Made before the panel, so the panel, a later sibling, is drawn over it.
    engine::RectTransform& dimmer = engine::CreateUiElement(ctx(), "Dimmer", &canvas.transform());
    dimmer.StretchToParent();
    dimmer.gameObject().AddComponent<engine::UiImage>().color = Color::Black().WithAlpha(0.6f);

    engine::RectTransform& panel = Element(ctx(), "Panel", canvas.transform(), {320, 540});
    panel.gameObject().AddComponent<engine::UiImage>(game::sprites::kPanel);

    engine::UiText& title = Label(ctx(), panel.transform(), "Daily Rewards", {300, 50}, 30, game::board_palette::kWoodDark);
    title.bold = true;
    // Anchored to the middle of the panel's top edge, so the -40 below is a distance down from
    // that edge.
    title.rectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
    title.rectTransform().SetAnchoredPosition({0, -40});

    engine::RectTransform& buttons = Element(ctx(), "Buttons", panel.transform(), {300, 60});
    // Anchored to the bottom edge, so the 45 below is a distance up from it.
    buttons.SetAnchors({0.5f, 0}, {0.5f, 0});
    buttons.SetAnchoredPosition({0, 45});
    auto& row = buttons.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 12;
    row.childAlignment = engine::TextAnchor::kMiddleCenter;
    // Only this button sets `closed`, which lets the click test show that nothing else was hit.
    AddButton(ctx(), "Close", buttons.transform(), {120, 48}, "Close").onClick.AddListener([this] { closed = true; });
    AddButton(ctx(), "Claim All", buttons.transform(), {140, 48}, "Claim All");

    engine::RectTransform& scroll = Element(ctx(), "Scroll", panel.transform(), {296, 380});
    scroll.SetAnchoredPosition({0, 5});
    scroll.gameObject().AddComponent<engine::UiImage>().color = game::board_palette::kPanelEdge;
    scroll.gameObject().AddComponent<engine::Mask>();
    auto& scrollRect = scroll.gameObject().AddComponent<engine::ScrollRect>();

    engine::RectTransform& content = engine::CreateUiElement(ctx(), "Content", &scroll.transform());
    // Stretched along the view's top edge, with the pivot there as well, so the list starts at the
    // top and grows downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // Adds no width to that of the view, 296; the height is left to `fitToContent`. With 30 rows
    // of 52, 29 gaps of 6 and padding of 8 at both ends it comes to 1750, far more than the 380
    // the view shows.
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column.padding = {8, 8, 8, 8};
    column.spacing = 6;
    column.stretchChildren = true;
    column.fitToContent = true;
    scrollRect.content = content;

    for (int i = 1; i <= 30; ++i) {
      engine::GameObject& r = ctx().Instantiate("Row", &content.transform());
      // Gives each clone its own path, counted from 1; the click script and `RowAt` rely on it.
      r.SetName("Row " + std::to_string(i));
      r.GetComponent<engine::UiImage>()->color = i % 2 ? kRowA : kRowB;
      r.transform().Find("Label")->gameObject().GetComponent<engine::UiText>()->text = "Row " + std::to_string(i);
      // The row's number is bound when the listener is added and handed to the handler on a click,
      // so row 3 pushes 3.
      r.transform().Find("Claim")->gameObject().GetComponent<engine::Button>()->onClick.AddListener(
          [this](int n) { claimed.push_back(n); }, i);
    }
  }

  // `n` must be from 1 to 30, as the lookup's result is used without a check.
  engine::RectTransform& RowAt(int n) {
    return *ctx().Find(std::string(kContent) + "/Row " + std::to_string(n))->GetComponent<engine::RectTransform>();
  }

  std::vector<int> claimed;
  bool closed = false;
};

TEST_F(PopupScene, TheRowsSitInOrderAndTheLabelsAreDrawn) {
  Step(2);
  const engine::Image image = Frame();
  TempDir dir;
  std::string error;
  const auto shot = dir.path() / "popup.png";
  ASSERT_TRUE(renderer().SaveScreenshot(shot, &error)) << error;
  // Keeps a copy only when the variable is set. It must name an existing directory, because this
  // form of `copy_file` throws on failure.
  if (const char* keep = std::getenv("NEMBRIX_TEST_SCREENSHOTS")) std::filesystem::copy_file(
      shot, std::filesystem::path(keep) / "popup_scene.png", std::filesystem::copy_options::overwrite_existing);

  // Rows follow each other down the list, the visible ones drawn in their own colour.
  const engine::ScreenRect window = ctx().Find("Popups/Panel/Scroll")->GetComponent<engine::RectTransform>()->screenRect();
  // Covers all 30 rows, including those outside the window, since layout places them whether or
  // not they show. Screen y grows downwards.
  for (int n = 1; n < 30; ++n) EXPECT_LT(RowAt(n).screenRect().y, RowAt(n + 1).screenRect().y) << "row " << n;
  int visible = 0;
  for (int n = 1; n <= 30; ++n) {
    const engine::ScreenRect r = RowAt(n).screenRect();
    // Stops at the first row that isn't wholly inside. Row n ends 58n + 2 below the window's top,
    // so row 6 ends at 350 and fits in 380, while row 7 ends at 408.
    if (r.y + r.height > window.y + window.height) break;
    // Four pixels in from the left edge is clear of the label, which starts 10 in, so the sample
    // meets the row's own colour.
    const engine::Rgba8 p = image.At(static_cast<int>(r.x + 4), static_cast<int>(r.y + r.height * 0.5f));
    EXPECT_TRUE(SameColor(p, n % 2 ? kRowA : kRowB)) << "row " << n;
    ++visible;
  }
  EXPECT_GE(visible, 5);
  // Below the window the list is cut off: the panel shows, not a row.
  const engine::Rgba8 under =
      image.At(static_cast<int>(RowAt(visible + 1).screenRect().x + 4), static_cast<int>(window.y + window.height + 3));
  // The sample lies 3 pixels below the window, still within the rectangle of the row that is cut
  // off: row 7 spans 356 to 408 and the point is at 383. Without the mask, that row's colour would
  // show here.
  EXPECT_FALSE(SameColor(under, kRowA));
  EXPECT_FALSE(SameColor(under, kRowB));

  // The button row is centred and its labels leave white text on the green.
  const engine::ScreenRect close = ctx().Find("Popups/Panel/Buttons/Close")->GetComponent<engine::RectTransform>()->screenRect();
  const engine::ScreenRect all = ctx().Find("Popups/Panel/Buttons/Claim All")->GetComponent<engine::RectTransform>()->screenRect();
  // The two 30s cancel, so this compares the left and right margins. Buttons of 120 and 140 with a
  // gap of 12 take 272 of the strip's 300, leaving 14 on each side.
  EXPECT_NEAR(close.x - 30, 360 - (all.x + all.width) - 30, 1.f);
  EXPECT_NEAR(all.x - (close.x + close.width), 12, 1e-3f);
  // Counts near-white pixels over the whole button, since the exact shape of the glyphs isn't
  // known. The tolerance lets in slightly blended ones.
  int white = 0;
  for (int y = static_cast<int>(close.y); y < static_cast<int>(close.y + close.height); ++y)
    for (int x = static_cast<int>(close.x); x < static_cast<int>(close.x + close.width); ++x)
      white += SameColor(image.At(x, y), Color::White(), 30) ? 1 : 0;
  EXPECT_GT(white, 60);
}

TEST_F(PopupScene, AScriptedClickOnTheThirdRowCallsItsHandlerWithItsArgument) {
  // Goes past frame 5, where the script clicks.
  Step(10);
  // The exact list shows that one handler ran, once, with its own row's number.
  EXPECT_EQ(claimed, (std::vector<int>{3}));
  EXPECT_FALSE(closed);
}

}  // namespace
}  // namespace nembrix::testing
