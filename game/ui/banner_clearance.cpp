/*
 * Shifts registered rects up by the banner height read from QAManager, moving them again only when
 * that height changes.
 */
#include "game/ui/banner_clearance.h"

#include "engine/ui/rect_transform.h"
#include "game/store/qa_manager.h"

namespace game {

void BannerClearance::Lift(engine::RectTransform& rect) {
  lifted_.push_back({&rect, rect.anchoredPosition()});
  Follow();
  PlaceAll();
}

void BannerClearance::LateUpdate() {
  const float before = lift_;
  Follow();
  if (lift_ != before) PlaceAll();
}

// No offer configuration, no banner: nothing to clear.
void BannerClearance::Follow() {
  QAManager* offers = QAManager::instance.get();
  if (offers) offers->CheckBannerHeight();
  lift_ = offers ? offers->bannerHeight : 0;
}

// Adds the lift to the stored layout position, so repeated calls do not pile up: 10 with a lift of
// 50 gives 60 each time.
void BannerClearance::PlaceAll() const {
  for (const Lifted& lifted : lifted_)
    if (engine::RectTransform* rect = lifted.rect.get())
      rect->SetAnchoredPosition({lifted.layoutPosition.x, lifted.layoutPosition.y + lift_});
}

}  // namespace game
