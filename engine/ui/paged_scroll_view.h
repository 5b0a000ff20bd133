#pragma once
// A scroll view of pages (the active children of its content, one per
// page): after a drag it settles on the page nearest the viewport's centre
// and raises pageChanged once when that page differs from the last. Put it
// on the object of its ScrollRect.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fwd.h"
#include "engine/util/event.h"

namespace engine {

class PagedScrollView : public Component {
 public:
  /// Part of the remaining way covered per second while settling (all of it within a frame at most).
  float snapSpeed = 10;
  /// Raised with the new page's index.
  Event<int> pageChanged;

  int currentPage() const { return currentPage_; }
  int pageCount() const;
  /// True while gliding to a page.
  bool settling() const { return settling_; }
  /// Goes to a page (clamped to the pages there are), gliding or at once.
  void GoToPage(int page, bool animate = true);
  /// The page whose centre is nearest the viewport's centre.
  int NearestPage() const;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  ScrollRect* scroll() const;
  /// The content position that centres a page in the viewport.
  Vec2 PagePosition(int page) const;
  void Target(int page);

  int currentPage_ = 0;
  int targetPage_ = 0;
  bool settling_ = false;
};

}  // namespace engine
