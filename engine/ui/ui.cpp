/*
 * Keeps the registered canvases fitted to the screen, lays out their rect trees and flattens them
 * into a list of draw items that both painting and touch tests use. Each frame DrawOverlay fits
 * root canvases, lays out if the tree version or a layout setting changed, then collects and
 * paints when the backend keeps pixels. Collecting is lazy elsewhere: a raycast or a read of the
 * items rebuilds them only when stale. Fit, layout and collection each remember the tree version
 * they saw, so changes that do not raise it must be compared separately, as canvas scales and
 * layout settings are.
 */
#include "engine/ui/ui.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"
#include "engine/util/log.h"

namespace engine {

namespace {

// Lays out one element, sized by its fitter, then its layout groups' children, then the rects below.
void LayoutTree(RectTransform& rt) {
  rt.Refresh(false);
  if (auto* fitter = rt.gameObject().GetComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled()) {
    fitter->Fit();
    rt.Refresh(false);
  }
  // Groups place the children before the recursion below, so each child refreshes from the rect
  // its parent has just given it. Arranging afterwards would leave the grandchildren laid out
  // against old rects.
  for (LayoutGroup* group : rt.gameObject().GetComponents<LayoutGroup>())
    if (group->isActiveAndEnabled()) group->Arrange();
  for (Transform* child : rt.transform().children()) {
    if (!child->gameObject().activeInHierarchy()) continue;
    // A child without a RectTransform ends the descent: rects further below it are not reached
    // from here.
    if (auto* childRect = child->gameObject().GetComponent<RectTransform>()) LayoutTree(*childRect);
  }
}

// Flattens the settings into plain numbers, flags as 1 or 0, so that two layouts compare as two
// vectors. A setting that affects layout but is not appended here does not trigger a new layout
// when it changes.
void AppendLayoutSettings(const Component& c, std::vector<float>& out) {
  if (c.kinds() & component_kind::kLayoutGroup) static_cast<const LayoutGroup&>(c).AppendSettings(out);
  if (c.kinds() & component_kind::kLayoutElement) {
    const auto& element = static_cast<const LayoutElement&>(c);
    out.insert(out.end(), {element.ignoreLayout ? 1.f : 0.f, element.flexibleWeight, element.stretchAcross ? 1.f : 0.f});
  }
}

// What an element inherits from those above it. It is passed by value, so a group or mask affects
// its own subtree and never its siblings.
struct WalkState {
  float alpha = 1;
  bool blocks = true;
  int clip = 0;
  bool aboveBlockers = false;
};

class ItemCollector {
 public:
  ItemCollector(std::vector<UiDrawItem>& items, std::vector<ClipRegion>& clips) : items_(items), clips_(clips) {}

  void Walk(Canvas& canvas) {
    WalkState state;
    state.aboveBlockers = canvas.aboveInputBlockers;
    // A nested canvas still fades with the groups above it.
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
      if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
      }
    Visit(canvas.gameObject(), state, &canvas);
  }

 private:
  void Visit(GameObject& go, WalkState state, const Canvas* root) {
    if (!go.activeInHierarchy()) return;
    // A nested enabled canvas is left out here because it is registered itself and gets its own
    // walk, at its own place in the sorting order.
    if (auto* canvas = go.GetComponent<Canvas>(); canvas && canvas != root && canvas->isActiveAndEnabled()) return;
    if (auto* group = go.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
      // Drops the alpha and blocking inherited so far but keeps the mask clip. With 0.5 from above
      // and 0.8 here, the subtree draws at 0.8 instead of 0.4.
      if (group->ignoreParentGroups) state = {1, true, state.clip, state.aboveBlockers};
      state.alpha *= group->alpha;
      state.blocks = state.blocks && group->blocksRaycasts;
    }
    if (go.kinds() & component_kind::kGraphic)
      for (const auto& component : go.components()) {
        if (!(component->kinds() & component_kind::kGraphic)) continue;
        auto* graphic = static_cast<Graphic*>(component.get());
        if (graphic->isActiveAndEnabled())
          items_.push_back({graphic, state.alpha, state.blocks && graphic->raycastTarget, state.clip, state.aboveBlockers});
      }
    // Handled after the object's own graphics, so a mask clips its children but not the graphics
    // beside it on the same object.
    if (auto* mask = go.GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) {
      const ScreenRect area = mask->rectTransform().screenRect();
      // This reference points into the vector that grows on the next line, where push_back may
      // move its storage; do not use it after that.
      const ClipRegion& outer = clips_[static_cast<std::size_t>(state.clip)];
      clips_.push_back(mask->inverse ? outer.Subtract(area) : outer.Intersect(area));
      state.clip = static_cast<int>(clips_.size()) - 1;
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), state, root);
  }

  std::vector<UiDrawItem>& items_;
  std::vector<ClipRegion>& clips_;
};

}  // namespace

Ui::Ui(Context& context) : Subsystem(context), renderer_(context.GetSubsystem<Renderer2D>()) {
  if (renderer_) renderer_->AddOverlay(*this);
  else log::Warning("The UI was added without a renderer: canvases are laid out but not drawn");
}

Ui::~Ui() {
  if (renderer_) renderer_->RemoveOverlay(*this);
}

ScreenSize Ui::screenSize() const { return renderer_ ? renderer_->screenSize() : ScreenSize{}; }

float Ui::aspect() const {
  const ScreenSize s = screenSize();
  return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

ScreenRect Ui::safeArea() const {
  const ScreenSize s = screenSize();
  const SafeAreaInsets& i = safeAreaInsets;
  return {i.left, i.top, std::max(0.f, s.width - i.left - i.right), std::max(0.f, s.height - i.top - i.bottom)};
}

// Registering twice keeps one entry. Noting a tree change makes the next frame fit, lay out and
// collect again.
void Ui::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  context().NoteTreeChange();
}

void Ui::Unregister(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  context().NoteTreeChange();
}

std::vector<Canvas*> Ui::CanvasesInDrawOrder() const {
  std::vector<Canvas*> ordered = canvases_;
  // The sort is stable, so canvases of equal sorting order stay in the order they registered.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return ordered;
}

void Ui::FitRootCanvasesIfChanged() {
  // The fit reads the tree (which canvases are roots, their rects and poses), the screen
  // and each canvas's plain scale field: with none of them changed it would set nothing.
  if (fitted_ && context().treeVersion() == fittedVersion_ && screenSize() == fittedScreen_ && ScalesAsFitted()) return;
  FitRootCanvases();
}

bool Ui::ScalesAsFitted() const {
  // The canvas list itself only changes with the tree's version.
  if (fittedScales_.size() != canvases_.size()) return false;
  for (std::size_t i = 0; i < canvases_.size(); ++i)
    if (canvases_[i]->scaleFactor != fittedScales_[i]) return false;
  return true;
}

// Gives each root canvas a rect that covers the screen once scaled. A 1080 x 1920 screen at scale
// 2 yields a size of 540 x 960 centred at (540, 960).
void Ui::FitRootCanvases() {
  const ScreenSize screen = screenSize();
  fittedScales_.clear();
  for (Canvas* canvas : canvases_) {
    // Recorded for nested canvases too, before they are skipped, since ScalesAsFitted compares the
    // two lists index by index.
    fittedScales_.push_back(canvas->scaleFactor);
    if (!canvas->isRootCanvas()) continue;
    RectTransform& rt = canvas->rectTransform();
    // A zero or negative scale counts as 1, which also keeps the divisions below valid.
    const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.f;
    Transform& t = canvas->transform();
    const Vec3 scale3{scale, scale, 1};
    if (t.localScale() != scale3) t.SetLocalScale(scale3);
    if (t.localRotation() != 0) t.SetLocalRotation(0);
    // The screen's centre, over the whole screen; set only on change, as each set re-places the tree.
    const Vec2 centre{0.5f, 0.5f};
    const Vec2 size{static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
    const Vec2 position{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
    if (rt.anchorMin() != centre || rt.anchorMax() != centre) rt.SetAnchors(centre, centre);
    if (rt.pivot() != centre) rt.SetPivot(centre);
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
    if (rt.anchoredPosition() != position) rt.SetAnchoredPosition(position);
  }
  fitted_ = true;
  // Read after the setters above, so the fit's own changes do not cause another fit next frame.
  fittedVersion_ = context().treeVersion();
  fittedScreen_ = screen;
}

void Ui::LayOut() {
  // The version from before the pass: a pass that itself moves rects runs once more,
  // so what it moved is laid out again as an every-frame layout would.
  laidOutVersion_ = context().treeVersion();
  laidOut_ = true;
  // Callers must have just filled layoutSettings_: the swap makes it the record for the next
  // comparison and leaves the old buffer for reuse.
  seenSettings_.swap(layoutSettings_);
  for (Canvas* canvas : canvases_) LayoutTree(canvas->rectTransform());
  itemsStale_ = true;
}

void Ui::ForceUpdateCanvases() {
  FitRootCanvases();
  layoutSettings_.clear();
  for (const Component* c : context().layoutInputComponents()) AppendLayoutSettings(*c, layoutSettings_);
  LayOut();
  CollectItems();
}

void Ui::UpdateCanvasesIfChanged() {
  // Comes before the version check below, so that a canvas moved by the fit is laid out in the
  // same frame.
  FitRootCanvasesIfChanged();
  // Layout groups' and elements' settings are plain fields: compare them with the last layout's.
  layoutSettings_.clear();
  for (const Component* c : context().layoutInputComponents()) AppendLayoutSettings(*c, layoutSettings_);
  if (laidOut_ && context().treeVersion() == laidOutVersion_ && layoutSettings_ == seenSettings_) return;
  LayOut();
}

const std::vector<UiDrawItem>& Ui::drawItems() const {
  CollectItemsIfStale();
  return items_;
}

const std::vector<ClipRegion>& Ui::clipRegions() const {
  CollectItemsIfStale();
  return clips_;
}

void Ui::CollectItemsIfStale() const {
  // A tree changed since (an element gone, say) is collected again.
  if (itemsStale_ || collectedVersion_ != context().treeVersion()) CollectItems();
}

void Ui::CollectItems() const {
  items_.clear();
  // Region 0 is the starting region, used by elements under no mask; each mask met appends one
  // more.
  clips_.assign(1, ClipRegion{});
  ItemCollector collector(items_, clips_);
  for (Canvas* canvas : CanvasesInDrawOrder()) collector.Walk(*canvas);
  itemsStale_ = false;
  collectedVersion_ = context().treeVersion();
}

// Walks the items from last drawn to first, so the topmost hit wins. It may collect items but does
// not lay out, so it tests against the rects of the last layout.
Graphic* Ui::Raycast(Vec2 screen, bool onlyAboveBlockers) {
  CollectItemsIfStale();
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->raycastable || !it->graphic || (onlyAboveBlockers && !it->aboveBlockers)) continue;
    if (!clips_[static_cast<std::size_t>(it->clip)].Contains(screen)) continue;
    if (it->graphic->HitTest(screen)) return it->graphic;
  }
  return nullptr;
}

Vec2 Ui::ScreenToCanvasPoint(Canvas& canvas, Vec2 screen) { return canvas.rectTransform().ScreenToLocalPoint(screen); }

Vec2 Ui::CanvasToScreenPoint(Canvas& canvas, Vec2 point) { return canvas.rectTransform().LocalToScreenPoint(point); }

Vec2 Ui::WorldToCanvasPoint(Canvas& canvas, Vec2 world) {
  const Camera* camera = Camera::main(context());
  // Without a main camera the world point is taken as a screen point and still converted to canvas
  // units.
  return ScreenToCanvasPoint(canvas, camera ? camera->WorldToScreenPoint(world).xy() : world);
}

Vec2 Ui::CanvasToWorldPoint(Canvas& canvas, Vec2 point) {
  const Vec2 screen = CanvasToScreenPoint(canvas, point);
  const Camera* camera = Camera::main(context());
  return camera ? camera->ScreenToWorldPoint(screen).xy() : screen;
}

// Gives nothing for a missing or inactive object or one without a rect. Otherwise it forces a full
// layout first, so the point is right even before the first frame.
std::optional<Vec2> Ui::ScreenPointOf(std::string_view path) {
  GameObject* go = context().Find(path);
  RectTransform* rt = go && go->activeInHierarchy() ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) return std::nullopt;
  ForceUpdateCanvases();
  return rt->LocalToScreenPoint(rt->rect().center());
}

Vec2 Ui::MeasureText(std::string_view text, float pixelSize, bool bold) const {
  if (renderer_) return renderer_->backend().MeasureText(text, pixelSize, bold);
  (void)bold;
  return EstimateTextSize(text, pixelSize);
}

void Ui::DrawOverlay(DrawContext& screen) {
  // Laid out when something changed, as widgets read their rects; collected and painted
  // only where pixels are kept, else when a touch needs the items.
  UpdateCanvasesIfChanged();
  // Marked stale each frame even without a layout, because group alpha, raycast flags and mask
  // areas are copied into the items when collected.
  itemsStale_ = true;
  if (!renderer_ || !renderer_->backend().drawsPixels()) return;
  CollectItems();
  const float height = static_cast<float>(screenSize().height);
  // Flips y, as UI space points up and screen pixels run down: at a height of 640, y 0 lands on
  // 640 and y 640 on 0.
  UiPainter painter(screen, Affine2{1, 0, 0, -1, 0, height});
  for (const UiDrawItem& item : items_) {
    screen.BeginLayer();
    painter.Begin(item.graphic->transform(), item.alpha, clips_[static_cast<std::size_t>(item.clip)]);
    if (!clips_[static_cast<std::size_t>(item.clip)].empty()) item.graphic->Draw(painter);
  }
}

}  // namespace engine
