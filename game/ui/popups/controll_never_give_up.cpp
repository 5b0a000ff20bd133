/*
 * Runs a two-page carousel whose cycle feeds itself: ActivePage drains a page's bar, the end of
 * the drain starts the slide, and the end of the slide calls ActivePage for the other page. A drag
 * breaks that chain through StopMotion, and WaitToFocus joins it again at the page nearest the
 * view. Update works beside the chain in each frame, choosing closeIndex, colouring the dots and,
 * while canFocus is set, easing the content to that page. BuildNeverGiveUpCarousel lays out the
 * view so that its page spacing agrees with the positions PageX gives.
 */
#include "game/ui/popups/controll_never_give_up.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/util/log.h"
#include "engine/ui/mask.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr engine::Color kFarDot{0.5f, 0.5f, 0.5f, 1};
// A page leaves this much of the view at its sides, above it, and under it for the dots.
constexpr float kPageInset = 8;
constexpr float kPageTop = 12;
constexpr float kDotsLane = 28;
constexpr engine::Vec2 kDotSize{12, 12};
constexpr float kDotGap = 8;
constexpr float kDotsInset = 8;
constexpr float kTextInset = 16;
constexpr float kTitleHeight = 40;
constexpr float kBarHeight = 10;
constexpr float kBarInset = 13;

// Switches the image's whole game object, not just its picture; a reference whose image is gone is
// passed over.
void ShowImage(const engine::Ref<engine::UiImage>& image, bool shown) {
  if (engine::UiImage* live = image.get()) live->gameObject().SetActive(shown);
}

}  // namespace

// Null when the scroll rect or its content is gone, so the callers test the result before they
// move anything.
engine::RectTransform* ControllNeverGiveUp::Content() const {
  engine::ScrollRect* scroll = scrollRect.get();
  return scroll ? scroll->content.get() : nullptr;
}

// Each enable starts again from page 0 with a full bar. The drag handlers are registered under
// this component as key, the same key OnDisable removes them by.
void ControllNeverGiveUp::OnEnable() {
  if (engine::ScrollRect* scroll = scrollRect.get()) {
    scroll->onBeginDrag.Set(this, [this] { OnBeginDrag(); });
    scroll->onEndDrag.Set(this, [this] { OnEndDrag(); });
  }
  if (engine::RectTransform* content = Content()) {
    // Only x is reset, which brings page 0 into view; the row keeps its height and depth.
    const engine::Vec3 at = content->transform().localPosition();
    content->transform().SetLocalPosition({0, at.y, at.z});
  }
  ActivePage(0);
}

// Undoes OnEnable: the handlers go, and StopMotion ends whichever step of the cycle is running so
// that it does not go on while the carousel is off.
void ControllNeverGiveUp::OnDisable() {
  if (engine::ScrollRect* scroll = scrollRect.get()) {
    scroll->onBeginDrag.RemoveAll(this);
    scroll->onEndDrag.RemoveAll(this);
  }
  StopMotion();
}

// The cycle is carried by the wait after a drag, the slide or the bar's drain, and each of these
// leads to the next. All three are ended here, so the caller need not know which one is running.
void ControllNeverGiveUp::StopMotion() {
  StopRoutine(waitToFocus_);
  tweenMove.Kill();
  tweenLoading.Kill();
}

// Expects page 0 or 1. The bar of the other page is hidden, so one bar at most is seen. Without a
// bar for the page the method returns before the drain starts, and the cycle rests there.
void ControllNeverGiveUp::ActivePage(int page) {
  engine::UiImage* bar = (page == 0 ? img_loading1 : img_loading2).get();
  ShowImage(img_loading1, page == 0);
  ShowImage(img_loading2, page == 1);
  if (!bar) return;
  // The tween reads its start value from the bar, so the bar has to be full before the tween is
  // made.
  bar->fillAmount = 1;
  tweenLoading = context()
                     .tweens()
                     .To<float>([bar] { return bar->fillAmount; }, [bar](float f) { bar->fillAmount = f; }, 0.f,
                                kDrainSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete([this, page] {
                       // Looked up again when the drain ends, because the content may have gone in
                       // the seconds since it began.
                       engine::RectTransform* content = Content();
                       if (!content) return;
                       // Swaps 0 and 1.
                       const int other = 1 - page;
                       // With a pageWidth of 336 the slide from page 0 ends at x = -336, and the
                       // one from page 1 ends at 0. Its end starts the next page's bar, which
                       // closes the loop.
                       tweenMove = engine::DOLocalMoveX(content->transform(), PageX(other), kSlideSeconds)
                                       .OnComplete(*this, [this, other] { ActivePage(other); });
                     });
}

// Finds the nearest page first, because both the dots and the snap below use closeIndex. With no
// pages listed closeIndex keeps its last value.
void ControllNeverGiveUp::Update() {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* content = Content();
  if (!scroll) return;
  // The nearest page to the view; on a tie the earlier one.
  const engine::Vec3 view = scroll->transform().position();
  float best = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::RectTransform* page = items[i].get();
    if (!page) continue;
    const float distance = engine::Vec3::Distance(page->transform().position(), view);
    // The first page sets the distance to beat. With pages 300 and 36 away, page 0 sets 300 and
    // page 1 then wins with 36.
    if (i == 0 || distance < best) {
      best = distance;
      closeIndex = static_cast<int>(i);
    }
  }
  if (engine::UiImage* dot = img_cham1.get()) dot->color = closeIndex == 0 ? engine::Color::White() : kFarDot;
  if (engine::UiImage* dot = img_cham2.get()) dot->color = closeIndex == 1 ? engine::Color::White() : kFarDot;
  if (canFocus && content) {
    // A frame of 0.02 s closes 0.2 of the gap that is left, so the move slows as it nears the
    // page. The clamp keeps a frame longer than 0.1 s from carrying the content past its target.
    const float step = std::clamp(context().time.deltaTime * kSnapRate, 0.f, 1.f);
    const engine::Vec3 at = content->transform().localPosition();
    // The target's y and z are 0, so the snap draws those towards 0 as well as x.
    const engine::Vec3 target{PageX(closeIndex), 0, 0};
    content->transform().SetLocalPosition(at + (target - at) * step);
  }
}

// The snap is switched off first, so Update does not pull the content away from the finger. The
// bars are hidden until ActivePage shows one again.
void ControllNeverGiveUp::OnBeginDrag() {
  canFocus = false;
  ShowImage(img_loading1, false);
  ShowImage(img_loading2, false);
  StopMotion();
  engine::log::Error("cham vao scroll");
}

// The handle is kept so that a new drag, or a disable, can end the wait through StopMotion.
void ControllNeverGiveUp::OnEndDrag() { waitToFocus_ = StartRoutine(WaitToFocus()); }

// The bar comes back 0.3 + 1 = 1.3 s after the release, which gives the snap a full second to
// settle. closeIndex is read at the end of the wait, when Update has had that time to follow the
// content. A drag that begins during the wait stops the routine.
engine::Routine ControllNeverGiveUp::WaitToFocus() {
  co_await engine::WaitSeconds{kSnapDelay};
  canFocus = true;
  co_await engine::WaitSeconds{kResumeDelay};
  ActivePage(closeIndex);
}

ControllNeverGiveUp& BuildNeverGiveUpCarousel(engine::Context& context, engine::Transform& parent,
                                              const kit::Placement& placement, const char* const (&pageTerms)[2]) {
  const engine::Vec2 size = placement.size;
  engine::RectTransform& view = kit::AddRect(context, "NeverGiveUpCarousel", parent, placement);
  view.gameObject().AddComponent<engine::UiImage>().color = kit::palette::kInset;
  view.gameObject().AddComponent<engine::Mask>();
  // The view's foot holds the dots; the pages above them scroll in a row the carousel moves itself.
  const kit::Column frame =
      kit::AsColumn(view, {.padding = {0, 0, 0, kDotsInset}, .along = kit::Align::End, .size = kit::StackSize::Placed});
  // The spacing between pages is twice the side inset, so a page and its gap together are as wide
  // as the view. For a view 336 wide the row is 8 + 320 + 16 + 320 + 8 = 672, exactly two views.
  const kit::Row content = kit::AddRow(context, "Content", frame,
                                       {.spacing = 2 * kPageInset, .padding = {kPageInset, kPageInset, kPageTop, kDotsLane}});
  kit::Free(content.rect());
  // Content x = 0 shows the first page, so the pivot is that page's middle.
  content.rect().SetPivot({0.5f / 2, 0.5f});
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll.content = &content.rect();
  scroll.viewport = &view;
  scroll.horizontal = true;
  scroll.vertical = false;
  // The carousel places its content itself: no spring back, no glide after a release.
  scroll.movementType = engine::MovementType::kUnrestricted;
  scroll.inertia = false;
  auto& carousel = view.gameObject().AddComponent<ControllNeverGiveUp>();
  carousel.scrollRect = &scroll;
  // The step from one page to the next equals the view's width, as the row's insets are chosen
  // for; changing the insets or spacing alone would make PageX miss the second page.
  carousel.pageWidth = size.x;
  const engine::Vec2 pageSize{size.x - 2 * kPageInset, size.y - kPageTop - kDotsLane};
  // Ordered by page index, to match ActivePage, which takes img_loading1 for page 0 and
  // img_loading2 for page 1.
  engine::Ref<engine::UiImage>* bars[] = {&carousel.img_loading1, &carousel.img_loading2};
  for (int page = 0; page < 2; ++page) {
    kit::RoundedBox& card = kit::AddBox(context, "Page" + std::to_string(page + 1), content, kit::Sized(pageSize),
                                        kit::palette::kPanel, kit::palette::kPanelEdge);
    // Pushed in page order, since the index in items becomes closeIndex and is then given to PageX
    // and ActivePage.
    carousel.items.push_back(&card.rectTransform());
    // The title in the middle of what the bar at the foot leaves.
    const kit::Column face = kit::AsColumn(card.rectTransform(), {.padding = {0, 0, 0, kBarInset}, .size = kit::StackSize::Placed});
    kit::AddSpring(context, face);
    kit::AddTermLabel(context, "Title", face, kit::Sized({pageSize.x - 2 * kTextInset, kTitleHeight}), pageTerms[page],
                      kit::type::kHeading);
    kit::AddSpring(context, face);
    engine::UiImage& bar =
        kit::AddImage(context, "Loading", face, kit::Sized({pageSize.x - 2 * kTextInset, kBarHeight}), "square");
    bar.preserveAspect = false;
    bar.color = kit::palette::kPrimary;
    // ActivePage drains the bar through fillAmount, which shows only on a filled image.
    bar.type = engine::ImageType::kFilled;
    bar.fillMethod = engine::FillMethod::kHorizontal;
    *bars[page] = &bar;
  }
  const kit::Row dotRow = kit::AddRow(context, "Dots", frame, {.spacing = kDotGap});
  // The first dot stands for page 0 and the second for page 1, as Update colours them.
  engine::Ref<engine::UiImage>* dots[] = {&carousel.img_cham1, &carousel.img_cham2};
  for (int page = 0; page < 2; ++page)
    *dots[page] = &kit::AddImage(context, "Dot" + std::to_string(page + 1), dotRow, kit::Sized(kDotSize), "circle");
  return carousel;
}

}  // namespace game
