/*
 * Keeps a tree of 2D poses: setters store local values and mark the subtree dirty, and World()
 * rebuilds a matrix only when one is asked for. World-space setters convert through the parent and
 * end in the same dirty marking. Each pose change also takes a number from a shared counter, which
 * lets callers detect movement by comparing versions. Depth is kept out of the matrices and summed
 * up the parent chain.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/context.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
std::uint64_t g_poseCounter = 0;  // shared, so versions never repeat after a re-parent
std::uint64_t g_hierarchyCounter = 0;
}  // namespace

std::uint64_t Transform::LatestPoseVersion() { return g_poseCounter; }
std::uint64_t Transform::HierarchyVersion() { return g_hierarchyCounter; }

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};  // degenerate (zero scale): nothing sensible to return
  const float inv = 1.f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The inverse has to send (tx, ty) back to the origin, so its translation is the inverted linear
  // part applied to (tx, ty), negated. With a uniform scale of 2 and tx = 6, r.a is 0.5 and r.tx
  // is -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
  const float rad = degrees * mathf::kDeg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform::~Transform() = default;

void Transform::MarkDirty() {
  // The version advances even when the transform is already dirty, so two moves with no World()
  // call between them still count as two.
  poseVersion_ = ++g_poseCounter;
  // A UI element's move changes its rect for the layout; a world object's does not.
  if (gameObject_->kinds() & component_kind::kRectTransform) gameObject_->context().NoteTreeChange();
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  // A dirty transform's descendants are dirty too: computing a child's world
  // map cleans its parent first.
  if (dirty_) return;
  dirty_ = true;
  for (Transform* child : children_) child->MarkSubtreeDirty();
}

std::uint64_t Transform::poseVersion() const {
  std::uint64_t v = poseVersion_;
  // A move stamps only the transform itself, not its descendants, so the newest stamp on the way
  // up is the answer: a child stamped 5 under a parent stamped 9 reports 9.
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->poseVersion_);
  return v;
}

const Affine2& Transform::World() const {
  if (dirty_) {
    const Affine2 local = Affine2::Trs(localPosition_.xy(), localRotation_, localScale_.xy());
    // The recursion cleans every ancestor first, so a clean transform never sits below a dirty
    // one. The early return in MarkSubtreeDirty depends on that.
    world_ = parent_ ? parent_->World() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  // A moved transform's place needs only its parent's map, not its own turn and scale:
  // the world map (a sine and a cosine) is left for whoever needs it.
  const Vec2 xy = !dirty_ ? Vec2{world_.tx, world_.ty}
                  : parent_ ? parent_->World().Apply(localPosition_.xy())
                            : localPosition_.xy();
  float z = localPosition_.z;
  // Depth is added as it is, untouched by the parents' scale or rotation.
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
  return {xy.x, xy.y, z};
}

Vec3 Transform::LocalPositionOf(Vec3 p) const {
  float parentZ = 0;
  for (const Transform* q = parent_; q; q = q->parent_) parentZ += q->localPosition_.z;
  // Undoes position(): x and y go back through the parent's map, and z loses the ancestors' sum.
  // World z 5 under ancestors at 2 and 1 gives local z 2.
  return {parent_ ? parent_->InverseTransformPoint(p.xy()) : p.xy(), p.z - parentZ};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(LocalPositionOf(p)); }

float Transform::rotation() const {
  float r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

void Transform::SetRotation(float degrees) {
  SetLocalRotation(degrees - (parent_ ? parent_->rotation() : 0.f));
}

void Transform::SetPlanarPose(Vec2 p, float degrees) {
  localPosition_ = {parent_ ? parent_->InverseTransformPoint(p) : p, localPosition_.z};
  localRotation_ = degrees - (parent_ ? parent_->rotation() : 0.f);
  // Both fields are written directly so that a single version step covers them.
  MarkDirty();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
  // The world pose is read while the old parent is still linked, because all three getters walk
  // parent_.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  GameObject& go = gameObject();
  go.context().NoteTreeChange();
  ++g_hierarchyCounter;
  const bool wasRoot = parent_ == nullptr;
  Detach();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  go.OnParentChanged(wasRoot);
  // Needed even when the local pose is kept, since the same local values mean another world pose
  // under the new parent.
  MarkDirty();
  if (worldPositionStays) {
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    // A zero parent scale cannot be divided out, so the world scale is then stored as the local
    // one. Otherwise world scale 6 under a parent of 2 gives 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    localRotation_ = worldRot - (newParent ? newParent->rotation() : 0.f);
    // Goes last: its dirty marking also covers the scale and rotation written directly above.
    SetPosition(worldPos);
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : gameObject_->SceneRoots();
  const auto it = std::find(siblings.begin(), siblings.end(), this);
  // A transform missing from the list reports 0, the same as the first sibling.
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : gameObject_->SceneRoots();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  if (it == siblings.end()) return;
  gameObject_->context().NoteTreeChange();
  siblings.erase(it);
  // Counted after the removal, so with three siblings n is 2 and indices 0 to 2 are valid. An
  // index of -1 becomes n, which is how SetAsLastSibling appends.
  const int n = static_cast<int>(siblings.size());
  if (index < 0 || index > n) index = n;
  siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* node = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins and there is no backtracking: if two siblings share a
    // name, only the first one's subtree is searched. An empty path returns this transform.
    for (const Transform* child : node->children_)
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
