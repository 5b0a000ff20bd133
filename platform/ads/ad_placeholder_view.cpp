/*
 * Draws the simulated ads by polling the Ads subsystem. Create() makes a canvas that outlives
 * scene changes, and Build() adds a cover, a banner strip and a box to it once. From then on
 * Update() calls Refresh() to switch those three on or off and to set the cover's title and the
 * strip's height. Control flows back at one point, the close button, which calls Ads::Close().
 */
#include "platform/ads/ad_placeholder_view.h"

#include <string>

#include "engine/core/context.h"
#include "engine/render/procedural_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "platform/ads/ads.h"

namespace platform {
namespace {

engine::RectTransform& Element(engine::Context& ctx, const char* name, engine::Transform& parent) {
  return engine::CreateUiElement(ctx, name, &parent);
}

engine::UiImage& Panel(engine::RectTransform& rt, engine::Color color) {
  auto& image = rt.gameObject().AddComponent<engine::UiImage>(engine::sprites::kSquare);
  image.color = color;
  return image;
}

std::string Title(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "Rewarded ad";
    case AdFormat::AppOpen: return "App-open ad";
    // Ads keeps only full-screen formats in showing(), so in practice this branch names
    // interstitials.
    default: return "Interstitial ad";
  }
}

}  // namespace

AdPlaceholderView& AdPlaceholderView::Create(engine::Context& context) {
  engine::LoadingScope loading(context);
  engine::RectTransform& root = engine::CreateUiElement(context, "AdPlaceholder", nullptr);
  auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(kSortingOrder);
  // A real ad is a native overlay: the game's blockers never stop its close button.
  canvas.aboveInputBlockers = true;
  context.DontDestroyOnLoad(root.gameObject());
  auto& view = root.gameObject().AddComponent<AdPlaceholderView>();
  // Build() needs the context and transform of the object, so it runs after the component is
  // attached.
  view.Build();
  return view;
}

void AdPlaceholderView::Build() {
  engine::Context& ctx = context();
  engine::Transform& root = transform();

  engine::RectTransform& cover = Element(ctx, "Cover", root);
  cover.StretchToParent();
  Panel(cover, engine::Color::FromRgb(0x101820, 0.96f));
  engine::RectTransform& title = Element(ctx, "Title", cover.transform());
  title.SetSizeDelta({320, 60});
  title.SetAnchoredPosition({0, 60});
  // Refresh() replaces this text with the title of the format being shown.
  auto& text = title.gameObject().AddComponent<engine::UiText>("Interstitial ad");
  text.fontSize = 28;
  text.bold = true;
  title_ = &text;
  engine::RectTransform& close = Element(ctx, "Close", cover.transform());
  close.SetSizeDelta({160, 56});
  close.SetAnchoredPosition({0, -60});
  Panel(close, engine::Color::FromRgb(0x4F9D5B));
  engine::RectTransform& closeLabel = Element(ctx, "Label", close.transform());
  closeLabel.StretchToParent();
  closeLabel.gameObject().AddComponent<engine::UiText>("Close");
  auto& button = close.gameObject().AddComponent<engine::Button>();
  button.onClick.AddListener([this] {
    // The view does not hide itself here: Close() empties showing(), and the next Refresh() takes
    // the cover down. Passing true means that closing a rewarded ad by this button grants its
    // reward.
    if (Ads* ads = context().GetSubsystem<Ads>()) ads->Close(true);
  });
  cover_ = cover.gameObject();

  engine::RectTransform& banner = Element(ctx, "Banner", root);
  // The anchors span the parent's bottom edge and the pivot sits on that edge, so the strip
  // follows the screen width and grows upward. Its height stays 0 until Refresh() sets it.
  banner.SetAnchors({0, 0}, {1, 0});
  banner.SetPivot({0.5f, 0});
  banner.SetSizeDelta({0, 0});
  Panel(banner, engine::Color::FromRgb(0xE8E2D0));
  engine::RectTransform& bannerLabel = Element(ctx, "Label", banner.transform());
  bannerLabel.StretchToParent();
  bannerLabel.gameObject().AddComponent<engine::UiText>("Banner ad").color = engine::Color::FromRgb(0x303030);
  banner_ = banner.gameObject();
  bannerRect_ = &banner;

  engine::RectTransform& mrec = Element(ctx, "MRec", root);
  mrec.SetSizeDelta({300, 250});
  mrec.SetAnchoredPosition({0, -120});
  Panel(mrec, engine::Color::FromRgb(0xE8E2D0));
  engine::RectTransform& mrecLabel = Element(ctx, "Label", mrec.transform());
  mrecLabel.StretchToParent();
  mrecLabel.gameObject().AddComponent<engine::UiText>("Medium rectangle ad").color = engine::Color::FromRgb(0x303030);
  mrec_ = mrec.gameObject();
  // A full-screen ad covers the banner too.
  cover.transform().SetAsLastSibling();

  // Sets the right visibility at once, so the freshly built panels don't wait for the first
  // Update().
  Refresh();
}

void AdPlaceholderView::Update() { Refresh(); }

void AdPlaceholderView::Refresh() {
  const Ads* ads = context().GetSubsystem<Ads>();
  // Read in place: this runs every frame.
  const AdInfo* showing = ads && ads->showing() ? &*ads->showing() : nullptr;
  if (cover_) {
    cover_->SetActive(showing != nullptr);
    // The cast relies on Build() having stored a UiText in title_, which is declared as a plain
    // Component.
    if (showing && title_) static_cast<engine::UiText*>(title_.get())->text = Title(showing->format);
  }
  // Without an Ads subsystem all three parts are hidden. BannerHeight() is 0 while the banner is
  // down, so the strip then keeps its last height.
  if (banner_) banner_->SetActive(ads && ads->bannerVisible(AdFormat::Banner));
  // The strip is as high as the network says, so what the game clears is what is drawn.
  if (engine::RectTransform* strip = bannerRect_.get(); strip && ads && ads->BannerHeight() > 0)
    strip->SetSizeDelta({0, ads->BannerHeight()});
  if (mrec_) mrec_->SetActive(ads && ads->bannerVisible(AdFormat::MRec));
}

}  // namespace platform
