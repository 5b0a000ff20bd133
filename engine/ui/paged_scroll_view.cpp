/*
 * Makes a scroll view come to rest on one page at a time. Starting a drag stops the settling;
 * ending it picks the page nearest the view's centre. Target records the page and announces a
 * change, and LateUpdate then eases the content towards it until it arrives. Pages are the
 * content's active children that have a rect, listed afresh for each query, so hiding one shifts
 * the indexes after it.
 */
#include "engine/ui/paged_scroll_view.h"

#include <algorithm>
#include <limits>

#include "engine/core/context.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

namespace {

std::vector<RectTransform*> Pages(const RectTransform& content) {
  std::vector<RectTransform*> out;
  for (Transform* child : content.transform().children())
    if (child->gameObject().activeSelf())
      if (auto* rt = child->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

// A page's centre in the viewport's space.
Vec2 CentreInView(RectTransform& page, RectTransform& view) {
  // Goes through world space, because the page and the view need not share a parent.
  const Vec2 world = page.transform().TransformPoint(page.rect().center());
  return view.transform().InverseTransformPoint(world);
}

}  // namespace

ScrollRect* PagedScrollView::scroll() const { return GetComponent<ScrollRect>(); }

int PagedScrollView::pageCount() const {
  const ScrollRect* s = scroll();
  return s && s->content ? static_cast<int>(Pages(*s->content).size()) : 0;
}

int PagedScrollView::NearestPage() const {
  ScrollRect* s = scroll();
  if (!s || !s->content) return 0;
  RectTransform& view = s->viewRect();
  const Vec2 centre = view.rect().center();
  const auto pages = Pages(*s->content);
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const float d = Vec2::Distance(CentreInView(*pages[i], view), centre);
    if (d < bestDistance) {  // a tie keeps the earlier page
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The content position that centres a page in the view. It checks nothing itself: callers make
// sure that the scroll view and its content exist and that the index is in range.
Vec2 PagedScrollView::PagePosition(int page) const {
  ScrollRect* s = scroll();
  RectTransform& content = *s->content;
  RectTransform& view = s->viewRect();
  const auto pages = Pages(content);
  // A page centred at x = 450 in a view centred at 150 gives a shift of -300, so the content moves
  // left.
  const Vec2 shift = view.rect().center() - CentreInView(*pages[static_cast<std::size_t>(page)], view);
  // The shift is in the view's units; the content moves in its parent's.
  const Transform* parent = content.transform().parent();
  const Vec2 worldShift = view.transform().TransformVector(shift);
  const Vec2 localShift = parent ? parent->World().Inverse().ApplyVector(worldShift) : worldShift;
  Vec2 position = content.anchoredPosition() + localShift;
  // An axis that does not scroll keeps its position, even if the page is off centre there.
  if (!s->horizontal) position.x = content.anchoredPosition().x;
  if (!s->vertical) position.y = content.anchoredPosition().y;
  return position;
}

void PagedScrollView::Target(int page) {
  targetPage_ = page;
  settling_ = true;
  if (page != currentPage_) {
    // Stored before the event goes out, so a listener that calls GoToPage starts from the new
    // page.
    currentPage_ = page;
    pageChanged.Invoke(page);
  }
}

void PagedScrollView::GoToPage(int page, bool animate) {
  const int count = pageCount();
  if (count == 0) return;
  // Out-of-range pages are clamped: 7 of 3 pages becomes index 2.
  Target(std::clamp(page, 0, count - 1));
  if (!animate) {
    scroll()->content->SetAnchoredPosition(PagePosition(targetPage_));
    settling_ = false;
  }
}

void PagedScrollView::Awake() {
  ScrollRect* s = scroll();
  if (!s) return;
  // Both handlers are added under this component as their owner, which lets OnDestroy remove them.
  s->onBeginDrag.Add(this, [this] { settling_ = false; });
  s->onEndDrag.Add(this, [this] {
    // Stops the scroll view's glide before the nearest page is measured.
    if (ScrollRect* sr = scroll()) sr->StopMovement();
    if (pageCount() > 0) Target(NearestPage());
  });
}

void PagedScrollView::OnDestroy() {
  if (ScrollRect* s = scroll()) {
    s->onBeginDrag.RemoveAll(this);
    s->onEndDrag.RemoveAll(this);
  }
}

void PagedScrollView::LateUpdate() {
  ScrollRect* s = scroll();
  // Pages may have gone since the target was chosen; settling then waits instead of using a bad
  // index.
  if (!settling_ || !s || !s->content || targetPage_ >= pageCount()) return;
  s->StopMovement();  // the page decides where the content goes, not the scroll view's glide or spring
  const Vec2 target = PagePosition(targetPage_);
  const Vec2 now = s->content->anchoredPosition();
  // Covers a share of the remaining way: 0.02 s at a snapSpeed of 10 moves 20% of it. The cap at 1
  // keeps a long frame from overshooting.
  const Vec2 next = Vec2::Lerp(now, target, std::min(1.f, context().time.unscaledDeltaTime * snapSpeed));
  // Each step leaves a remainder, so the last half unit is closed in one go.
  if (Vec2::Distance(next, target) < 0.5f) {
    s->content->SetAnchoredPosition(target);
    settling_ = false;
  } else {
    s->content->SetAnchoredPosition(next);
  }
}

}  // namespace engine
