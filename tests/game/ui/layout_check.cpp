/*
 * Finds layout faults on the current screen by comparing rectangles and returns them as readable
 * lines. The text checks walk the UI's draw list, where position is drawing order, and measure a
 * text by its laid-out lines, not by its rect alone. The button checks start from active buttons
 * that are not scrolled out of a masked view, and the plate check projects collider outlines
 * through the board's camera. Screen rects are turned into Box form, so one half-pixel slack
 * decides both overlap and containment. LayoutFaults runs the checks in turn and joins their
 * lines; they share no state and can also be called singly.
 */
#include "tests/game/ui/layout_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_region.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/board/board_band.h"
#include "game/board/cam_control.h"
#include "game/board/iron.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

// Pixels a rect may pass an edge by: layout rounding.
constexpr float kSlack = 0.5f;
// How near a text may come to a close button: closer, the two read as touching.
constexpr float kCloseClearance = 16;
// The largest a button drawn as an icon is.
constexpr float kIconButton = 64;
// A graphic at least this opaque hides what is drawn under it.
constexpr float kOpaque = 0.5f;
// A button over more than this share of the screen is a backdrop that closes on a tap, not a control.
constexpr float kBackdropShare = 0.5f;

// Edges in screen pixels, with y growing downward. Meet can produce a box whose right edge lies
// left of its left one, so callers test the size or the overlap before relying on it.
struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;

  static Box Of(const engine::ScreenRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
  float width() const { return right - left; }
  float height() const { return bottom - top; }
  Box Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
  // Both axes must share more than the slack, so neighbours that merely touch do not count: spans
  // 0 to 100 and 99.6 to 200 share 0.4 and are apart, while 0 to 100 and 99 to 200 share 1 and
  // overlap.
  bool Overlaps(const Box& o) const {
    return std::min(right, o.right) - std::max(left, o.left) > kSlack &&
           std::min(bottom, o.bottom) - std::max(top, o.top) > kSlack;
  }
  // Lenient on all four sides: against a right edge of 720, 720.4 still counts as inside and 721
  // does not.
  bool Inside(const Box& o) const {
    return left >= o.left - kSlack && top >= o.top - kSlack && right <= o.right + kSlack &&
           bottom <= o.bottom + kSlack;
  }
  std::string ToString() const { return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", left, top, width(), height()); }
};

// The object's name with two of its parents', enough to tell a button among its kind.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  const engine::Transform* up = object.transform().parent();
  for (int i = 0; i < 2 && up; ++i, up = up->parent()) path = up->gameObject().name() + "/" + path;
  return path;
}

// A node counts as under itself. The title check relies on this to leave out text drawn by the
// close button's own object.
bool IsUnder(const engine::Transform& node, const engine::Transform& root) {
  for (const engine::Transform* up = &node; up; up = up->parent())
    if (up == &root) return true;
  return false;
}

// The screen box the text's lines take within its rect, as its alignment places them.
Box InkOf(const engine::UiText& text, const engine::UiTextLayout& layout) {
  const engine::ScreenRect r = text.rectTransform().screenRect();
  const engine::Vec2 size = text.rectTransform().size();
  // Line widths are in the rect's local units and the result is in screen pixels, so both axes are
  // scaled by drawn size over local size; a zero size falls back to 1 instead of dividing by zero.
  // A rect 200 wide drawn at 400 doubles a 60-unit line to 120, and a fraction of 0.5 then starts
  // it 140 pixels into the rect.
  const float scaleX = size.x > 0 ? r.width / size.x : 1;
  const float scaleY = size.y > 0 ? r.height / size.y : 1;
  float width = 0;
  for (const engine::TextLine& line : layout.lines) width = std::max(width, line.width);
  width *= scaleX;
  const float height = layout.height * scaleY;
  const float left = r.x + engine::HorizontalFraction(text.alignment) * (r.width - width);
  const float top = r.y + engine::VerticalFraction(text.alignment) * (r.height - height);
  return {left, top, left + width, top + height};
}

// Each text drawn with something to show, and the clip its masks leave it.
template <class Visit>
void ForEachDrawnText(engine::Ui& ui, Visit visit) {
  for (const engine::UiDrawItem& item : ui.drawItems())
    if (const auto* text = dynamic_cast<const engine::UiText*>(item.graphic); text && !text->text.empty())
      visit(*text, ui.clipRegions()[static_cast<std::size_t>(item.clip)]);
}

// How much of what lies under it the graphic hides.
float Opacity(const engine::UiDrawItem& item) {
  // For a rounded box three factors multiply: the draw alpha, the graphic's colour and the fill. A
  // fully opaque item whose fill is 0.3 gives 0.3, below kOpaque, so text under such a dim still
  // counts as showing.
  const float tint = item.alpha * item.graphic->color.a;
  if (const auto* box = dynamic_cast<const kit::RoundedBox*>(item.graphic)) return tint * box->fill.a;
  return tint;
}

// The part of `a` that `b` covers; empty (zero or negative size) when they do not meet.
Box Meet(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The parts of `box` its clip lets show.
std::vector<Box> Shown(const Box& box, const engine::ClipRegion& clip) {
  // A clip may consist of several rects, so one box can come back in pieces. Slivers no wider or
  // no taller than the slack are dropped, and an empty result means that nothing shows.
  if (clip.unlimited()) return {box};
  std::vector<Box> parts;
  for (const engine::ScreenRect& r : clip.rects()) {
    const Box part = Meet(box, Box::Of(r));
    if (part.width() > kSlack && part.height() > kSlack) parts.push_back(part);
  }
  return parts;
}

// A button in a masked scroll view, out of the view's window: scrolling brings it on screen.
bool ScrolledAway(const engine::Button& button) {
  const Box r = Box::Of(engine::RequireRectTransform(button.gameObject()).screenRect());
  // Only the nearest masked ancestor decides. A button partly cut by the window counts as scrolled
  // away too: a row from 560 to 660 in a window ending at 600 is left out of the button checks.
  for (const engine::Transform* up = button.transform().parent(); up; up = up->parent()) {
    if (!up->gameObject().GetComponent<engine::Mask>()) continue;
    return !r.Inside(Box::Of(engine::RequireRectTransform(up->gameObject()).screenRect()));
  }
  return false;
}

std::vector<engine::Button*> ShownButtons(engine::Context& context) {
  std::vector<engine::Button*> shown;
  for (engine::Button* button : context.FindObjectsOfType<engine::Button>())
    if (button->gameObject().activeInHierarchy() && !ScrolledAway(*button)) shown.push_back(button);
  return shown;
}

// A close button: named so and of an icon's size (a "Close" that says "Collect" is a content button).
bool IsCloseButton(const engine::Button& button) {
  std::string name = button.gameObject().name();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  const engine::ScreenRect r = engine::RequireRectTransform(button.gameObject()).screenRect();
  return name.find("close") != std::string::npos && r.width <= kIconButton && r.height <= kIconButton;
}

const engine::Button* ButtonHolding(const engine::Graphic& graphic) {
  // Starts at the graphic itself and stops at the first button going up, so a touch on a button's
  // label or icon belongs to that button, and a nested button wins over the one around it.
  for (const engine::Transform* up = &graphic.transform(); up; up = up->parent())
    if (const auto* button = up->gameObject().GetComponent<engine::Button>()) return button;
  return nullptr;
}

// Some touch on the button reaches it (not a popup, dimmer or other button over it): points across it are tried.
bool Reachable(engine::Ui& ui, const engine::Button& button, const Box& box) {
  // Twenty-five cell centres are tried, at 10, 30, 50, 70 and 90 percent of each side, and one hit
  // is enough, so a partly covered button can still count as reachable.
  constexpr int kAcross = 5;
  for (int i = 0; i < kAcross; ++i)
    for (int j = 0; j < kAcross; ++j) {
      const float fx = (static_cast<float>(i) + 0.5f) / kAcross, fy = (static_cast<float>(j) + 0.5f) / kAcross;
      const engine::Graphic* hit = ui.Raycast({box.left + fx * box.width(), box.top + fy * box.height()});
      if (hit && ButtonHolding(*hit) == &button) return true;
    }
  return false;
}

}  // namespace

std::vector<std::string> TextsOutsideTheirBox(engine::Ui& ui) {
  std::vector<std::string> found;
  ForEachDrawnText(ui, [&found](const engine::UiText& text, const engine::ClipRegion&) {
    const engine::UiTextLayout layout = text.Layout();
    float width = 0;
    for (const engine::TextLine& line : layout.lines) width = std::max(width, line.width);
    const float height = layout.height;
    // The layout and the rect's size are both in local units here, so no screen scaling is
    // applied, unlike in InkOf.
    const engine::Vec2 box = text.rectTransform().size();
    if (width > box.x + kSlack || height > box.y + kSlack)
      found.push_back(fmt::format("{} \"{}\" needs {:.1f} x {:.1f} in {:.1f} x {:.1f}", PathOf(text.gameObject()),
                                  text.text, width, height, box.x, box.y));
  });
  return found;
}

std::vector<std::string> TextsCutShort(engine::Ui& ui) {
  std::vector<std::string> found;
  ForEachDrawnText(ui, [&found](const engine::UiText& text, const engine::ClipRegion&) {
    const engine::UiTextLayout layout = text.Layout();
    if (!layout.cut) return;
    std::string shown;
    for (const engine::TextLine& line : layout.lines) {
      if (!shown.empty()) shown += " / ";
      for (const engine::TextRun& run : line.runs) shown += run.text;
    }
    const engine::Vec2 box = text.rectTransform().size();
    found.push_back(fmt::format("{} \"{}\" shows as \"{}\" in {:.1f} x {:.1f}", PathOf(text.gameObject()), text.text,
                                shown, box.x, box.y));
  });
  return found;
}

std::vector<std::string> OverlappingTexts(engine::Ui& ui) {
  const std::vector<engine::UiDrawItem>& items = ui.drawItems();
  // The order is the text's index in the draw list; the hiding test needs it to look at what is
  // drawn between two texts.
  struct Inked {
    std::size_t order;
    const engine::UiText* text;
    std::vector<Box> shown;
  };
  const engine::ScreenSize screen = ui.screenSize();
  const Box whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  std::vector<Inked> texts;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* text = dynamic_cast<const engine::UiText*>(items[i].graphic);
    // A turned text (a wheel's prize) has no upright box to compare.
    if (!text || text->text.empty() || items[i].alpha * text->color.a < 1 - kOpaque ||
        std::fmod(std::fabs(text->transform().rotation()), 360.f) > kSlack)
      continue;
    std::vector<Box> shown;
    // Cut first to the clip and then to the screen, so ink that is masked or off screen cannot
    // produce a fault.
    for (const Box& part :
         Shown(InkOf(*text, text->Layout()), ui.clipRegions()[static_cast<std::size_t>(items[i].clip)]))
      if (const Box on = Meet(part, whole); on.width() > kSlack && on.height() > kSlack) shown.push_back(on);
    if (!shown.empty()) texts.push_back({i, text, std::move(shown)});
  }
  // Something opaque drawn after the lower text and before the upper one hides the lower one where they meet.
  const auto hidden = [&items](std::size_t lower, std::size_t upper, const Box& meet) {
    // A single item has to cover the whole meeting area; two panels that each cover half do not
    // add up. Texts are never taken to hide anything, since a rect does not say where their glyphs
    // lie.
    for (std::size_t k = lower + 1; k < upper; ++k) {
      const engine::Graphic* g = items[k].graphic;
      if (dynamic_cast<const engine::UiText*>(g) || Opacity(items[k]) < kOpaque) continue;
      if (meet.Inside(Box::Of(g->rectTransform().screenRect()))) return true;
    }
    return false;
  };
  std::vector<std::string> found;
  // The list was filled in draw order, so a is the lower text and b the upper one, and starting b
  // at a + 1 reports each pair once.
  for (std::size_t a = 0; a < texts.size(); ++a)
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      const bool meet = [&] {
        for (const Box& lower : texts[a].shown)
          for (const Box& upper : texts[b].shown)
            if (lower.Overlaps(upper) && !hidden(texts[a].order, texts[b].order, Meet(lower, upper))) return true;
        return false;
      }();
      if (meet)
        found.push_back(fmt::format("{} \"{}\" {} and {} \"{}\" {}", PathOf(texts[a].text->gameObject()),
                                    texts[a].text->text, InkOf(*texts[a].text, texts[a].text->Layout()).ToString(),
                                    PathOf(texts[b].text->gameObject()), texts[b].text->text,
                                    InkOf(*texts[b].text, texts[b].text->Layout()).ToString()));
    }
  return found;
}

std::vector<std::string> TitlesUnderCloseButtons(engine::Context& context, engine::Ui& ui) {
  std::vector<std::string> found;
  for (const engine::Button* close : ShownButtons(context)) {
    // The close button's parent stands for its panel: text under that parent is checked, except
    // the button's own label.
    const engine::Transform* panel = close->transform().parent();
    if (!IsCloseButton(*close) || !panel) continue;
    // Growing the button by 16 pixels turns nearness into overlap: with a left edge at 600 the
    // zone starts at 584, so a title at the same height ending at 584.4 passes and one ending at
    // 586 is reported.
    const Box keepOut = Box::Of(engine::RequireRectTransform(close->gameObject()).screenRect()).Grown(kCloseClearance);
    ForEachDrawnText(ui, [&](const engine::UiText& text, const engine::ClipRegion& clip) {
      if (!IsUnder(text.transform(), *panel) || IsUnder(text.transform(), close->transform())) return;
      const Box ink = InkOf(text, text.Layout());
      const std::vector<Box> shown = Shown(ink, clip);
      if (std::any_of(shown.begin(), shown.end(), [&keepOut](const Box& part) { return part.Overlaps(keepOut); }))
        found.push_back(fmt::format("{} \"{}\" at {} is within {:.0f} px of {}", PathOf(text.gameObject()), text.text,
                                    ink.ToString(), kCloseClearance, PathOf(close->gameObject())));
    });
  }
  return found;
}

std::vector<std::string> OverlappingButtons(engine::Context& context, engine::Ui& ui) {
  const engine::ScreenSize screen = ui.screenSize();
  const float screenArea = static_cast<float>(screen.width) * static_cast<float>(screen.height);
  struct Placed {
    const engine::Button* button;
    Box box;
  };
  std::vector<Placed> controls;
  for (const engine::Button* button : ShownButtons(context)) {
    const Box box = Box::Of(engine::RequireRectTransform(button->gameObject()).screenRect());
    // Empty rects and backdrops drop out here. On a 720 by 1280 screen the area limit is 460800
    // square pixels, so a full-screen button that closes on a tap is not reported against the
    // controls on top of it.
    if (box.width() <= kSlack || box.height() <= kSlack || box.width() * box.height() > kBackdropShare * screenArea)
      continue;
    if (Reachable(ui, *button, box)) controls.push_back({button, box});
  }
  std::vector<std::string> found;
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Placed& a = controls[i];
      const Placed& b = controls[j];
      // A button inside another is expected to share its area, so a button is not compared with
      // one of its own ancestors.
      if (IsUnder(a.button->transform(), b.button->transform()) || IsUnder(b.button->transform(), a.button->transform()))
        continue;
      if (a.box.Overlaps(b.box))
        found.push_back(fmt::format("{} {} overlaps {} {}", PathOf(a.button->gameObject()), a.box.ToString(),
                                    PathOf(b.button->gameObject()), b.box.ToString()));
    }
  return found;
}

std::vector<std::string> ButtonsOffScreen(engine::Context& context, engine::ScreenSize screen) {
  const Box whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  std::vector<std::string> found;
  for (const engine::Button* button : ShownButtons(context)) {
    const Box box = Box::Of(engine::RequireRectTransform(button->gameObject()).screenRect());
    // Reachability is not asked here, so an active button covered by a popup is still reported
    // when it sticks out.
    if (!box.Inside(whole)) found.push_back(PathOf(button->gameObject()) + " " + box.ToString());
  }
  return found;
}

std::vector<std::string> PlatesOutsideTheBand(engine::Context& context) {
  std::vector<std::string> found;
  CamControl* rig = CamControl::instance.get();
  const engine::Camera* camera = rig ? rig->cam.get() : nullptr;
  if (!camera) return found;
  const engine::ScreenSize screen = camera->pixelSize();
  const std::optional<ScreenBand> band = BandBetween(rig->hudAbove, rig->hudBelow, screen);
  const Box allowed{0, band ? band->top : 0, static_cast<float>(screen.width),
                    band ? band->bottom : static_cast<float>(screen.height)};
  for (const Iron* plate : context.FindObjectsOfType<Iron>()) {
    const engine::PolygonCollider2D* shape = plate->colliderIron.get();
    if (!shape || !plate->gameObject().activeInHierarchy() || plate->isFall) continue;
    bool first = true;
    Box box;
    for (int p = 0; p < shape->pathCount(); ++p)
      for (const engine::Vec2 local : shape->GetPath(p)) {
        const engine::Vec2 world = shape->transform().TransformPoint(local);
        const engine::Vec3 at = camera->WorldToScreenPoint({world.x, world.y, 0});
        // The box starts at the first corner. Starting from the default zeros would drag it to the
        // screen's origin: corners at x 100 and 300 would give 0 to 300 instead of 100 to 300.
        if (first) box = {at.x, at.y, at.x, at.y};
        box = {std::min(box.left, at.x), std::min(box.top, at.y), std::max(box.right, at.x), std::max(box.bottom, at.y)};
        first = false;
      }
    // The flag is still set when the collider has no points; there is then no outline to judge.
    if (!first && !box.Inside(allowed))
      found.push_back(fmt::format("plate {} {} outside {}", plate->ID, box.ToString(), allowed.ToString()));
  }
  return found;
}

std::vector<std::string> LayoutFaults(engine::Context& context) {
  engine::Ui& ui = *context.GetSubsystem<engine::Ui>();
  std::vector<std::string> faults;
  // The label goes in front of each line, so a failing test names the kind of fault. One object
  // can appear under several labels, such as a text that is cut short and also overlaps another.
  const auto add = [&faults](const char* check, const std::vector<std::string>& found) {
    for (const std::string& line : found) faults.push_back(std::string(check) + ": " + line);
  };
  add("text outside its box", TextsOutsideTheirBox(ui));
  add("text cut short", TextsCutShort(ui));
  add("texts overlap", OverlappingTexts(ui));
  add("title under the close button", TitlesUnderCloseButtons(context, ui));
  add("buttons overlap", OverlappingButtons(context, ui));
  add("button off screen", ButtonsOffScreen(context, ui.screenSize()));
  add("plate off the board's band", PlatesOutsideTheBand(context));
  return faults;
}

}  // namespace game
