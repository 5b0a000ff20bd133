/*
 * Turns anchors, pivot, size delta and anchored position into a rect and a Transform local
 * position, and reads them back when something else moved the Transform. Setters take in such a
 * move, snapshot the inputs, change them and call Replace, which places the element and then the
 * RectTransforms below it. A parent must be placed before its children, because a child measures
 * itself against the parent's stored rect. Screen conversions use the world matrix and a y flip.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/context.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// UI space to screen pixels: y flips about the screen's height.
Affine2 UiToScreen(const Context& context) {
  // On a screen 600 high, UI y 100 becomes screen y 500. Without a Ui subsystem the height is 0
  // and only the sign flips.
  const Ui* ui = context.GetSubsystem<Ui>();
  const float height = ui ? static_cast<float>(ui->screenSize().height) : 0.f;
  return Affine2{1, 0, 0, -1, 0, height};
}

}  // namespace

Vec2 RectTransform::anchoredPosition() const {
  ReadTransform();
  return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Must come before the snapshot: it folds an outside move into anchoredPosition_, which Place
  // would otherwise undo, and keeps that move from counting as this setter's change.
  ReadTransform();
  const Inputs before = inputs();
  anchorMin_ = min;
  anchorMax_ = max;
  Replace(before);
}

void RectTransform::SetPivot(Vec2 pivot) {
  ReadTransform();
  const Inputs before = inputs();
  pivot_ = pivot;
  Replace(before);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  ReadTransform();
  const Inputs before = inputs();
  anchoredPosition_ = position;
  Replace(before);
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  ReadTransform();
  const Inputs before = inputs();
  sizeDelta_ = sizeDelta;
  Replace(before);
}

void RectTransform::SetSize(Vec2 size) {
  // Takes off what the anchors span: with a parent 200 wide and anchors 0 to 1, a width of 150
  // stores a delta of -50.
  SetSizeDelta(size - Mul(anchorMax_ - anchorMin_, ParentBounds().size()));
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - offsetMin();
  ReadTransform();
  const Inputs before = inputs();
  // Moves one corner and holds the opposite one: with pivot 0.5 and a change of 10, the size loses
  // 10 and the pivot moves 5, so offsetMax stays the same.
  sizeDelta_ -= change;
  anchoredPosition_ += Mul(change, Vec2{1, 1} - pivot_);
  Replace(before);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - offsetMax();
  ReadTransform();
  const Inputs before = inputs();
  sizeDelta_ += change;
  anchoredPosition_ += Mul(change, pivot_);
  Replace(before);
}

void RectTransform::StretchToParent() {
  ReadTransform();
  const Inputs before = inputs();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Replace(before);
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Bounds2 RectTransform::ParentBounds() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect_ : Bounds2{};
}

Vec2 RectTransform::AnchorReference(const Bounds2& parent) const {
  // The pivot blends stretched anchors: anchors 0 and 1 with pivot 0.25 give a point a quarter of
  // the way across the parent.
  const Vec2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return parent.min + Mul(anchor, parent.size());
}

void RectTransform::ReadTransform() const {
  const Transform& t = transform();
  const Vec3 local = t.localPosition();
  // Unmoved (a re-parent that kept the local pose included): the anchored values stand.
  if (placed_ && local == written_) return;
  anchoredPosition_ = local.xy() - AnchorReference(ParentBounds());
  written_ = local;
  placed_ = true;
}

void RectTransform::Place(bool subtree) {
  const Bounds2 parent = ParentBounds();
  const Vec2 size = Mul(anchorMax_ - anchorMin_, parent.size()) + sizeDelta_;
  // Set before the children are refreshed, as they read it. A size of 100 with pivot 0.25 spans
  // -25 to 75.
  rect_ = {Mul(-pivot_, size), Mul(Vec2{1, 1} - pivot_, size)};
  Transform& t = transform();
  const Vec3 local{AnchorReference(parent) + anchoredPosition_, t.localPosition().z};
  if (local != t.localPosition()) t.SetLocalPosition(local);
  // Lets the next ReadTransform tell this write from an outside move.
  written_ = local;
  placed_ = true;
  if (!subtree) return;
  for (Transform* child : t.children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->Refresh(true);
}

void RectTransform::Replace(const Inputs& before) {
  // Only a real change counts: screens often set the same values every frame.
  if (!(inputs() == before)) context().NoteTreeChange();
  Place(true);
}

void RectTransform::Refresh(bool subtree) {
  ReadTransform();
  Place(subtree);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // If the world position stays, Refresh derives a new anchored position from the changed local
  // one; otherwise the old anchored values are applied to the new parent.
  transform().SetParent(parent, worldPositionStays);
  Refresh(true);
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  return (UiToScreen(context()) * transform().World()).Inverse().Apply(screen);
}

Vec2 RectTransform::LocalToScreenPoint(Vec2 local) const {
  return (UiToScreen(context()) * transform().World()).Apply(local);
}

ScreenRect RectTransform::screenRect() const {
  const Affine2 toScreen = UiToScreen(context()) * transform().World();
  // Takes all four corners, since the y flip puts rect_.min at the bottom and a rotation can make
  // another corner the extreme.
  const Vec2 corners[4] = {toScreen.Apply(rect_.min), toScreen.Apply({rect_.max.x, rect_.min.y}),
                           toScreen.Apply(rect_.max), toScreen.Apply({rect_.min.x, rect_.max.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(ScreenToLocalPoint(screen)); }

RectTransform& RequireRectTransform(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform& CreateUiElement(Context& context, std::string name, Transform* parent) {
  GameObject& go = context.CreateGameObject(std::move(name), parent);
  return go.AddComponent<RectTransform>();
}

}  // namespace engine
