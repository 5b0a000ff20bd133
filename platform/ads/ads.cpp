/*
 * Simulates an ad network with one Unit of state per format and a single showing_ slot shared by
 * the full-screen formats. Load() makes a unit ready, Show() puts it on screen, and Close() or
 * Hide() takes it down. Results of loading and showing are queued in calls_ and raised from
 * PreUpdate(), while Close() and Click() raise their events directly.
 */
#include "platform/ads/ads.h"

#include <utility>

#include "engine/core/context.h"

namespace platform {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
    case AdFormat::AppOpen: return "APP_OPEN";
  }
  return "?";
}

namespace {
bool FullScreen(AdFormat f) { return f != AdFormat::Banner && f != AdFormat::MRec; }
}  // namespace

Ads::Ads(engine::Context& context, AdsDef def) : Subsystem(context), def_(def) {}

void Ads::Later(double delay, std::function<void()> call) {
  calls_.At(context().time.unscaledTime + delay, std::move(call));
}

void Ads::Initialize(std::function<void()> done) {
  Later(0, [this, done = std::move(done)] {
    initialized_ = true;
    if (done) done();
  });
}

AdInfo Ads::Impression(AdFormat format, std::string placement) const {
  AdInfo info;
  info.format = format;
  info.adUnitId = std::string("simulated-") + AdFormatName(format);
  info.placement = std::move(placement);
  info.revenue = def_.revenuePerImpression;
  return info;
}

void Ads::Load(AdFormat format) {
  Unit& u = unit(format);
  // A repeated Load() is dropped without an event of its own.
  if (u.loading || u.ready) return;
  u.loading = true;
  Later(def_.latencySeconds, [this, format] {
    Unit& u = unit(format);
    // Cleared before either event, so a handler of loadFailed can call Load() again straight away.
    // The fill is read here too, so a SetDef() during the wait counts.
    u.loading = false;
    if (!context().random().Chance(def_.fill)) return loadFailed.Invoke(format, "No fill");
    u.ready = true;
    loaded.Invoke(format);
  });
}

void Ads::Show(AdFormat format, std::string placement) {
  Unit& u = unit(format);
  AdInfo info = Impression(format, std::move(placement));
  if (!u.ready || (FullScreen(format) && showing_)) {
    Later(0, [this, info] { displayFailed.Invoke(info, "Ad not ready"); });
    return;
  }
  // This comes before the failure roll, so a full-screen ad that fails to display is spent as well
  // and needs a new Load().
  u.ready = FullScreen(format) ? false : u.ready;  // a full-screen ad is used up; a banner refreshes in place
  if (context().random().Chance(def_.displayFailure)) {
    Later(0, [this, info] { displayFailed.Invoke(info, "Simulated display failure"); });
    return;
  }
  u.info = info;
  // The slot is taken now, not when displayed is raised, so a second full-screen Show() in the
  // same frame is refused.
  if (FullScreen(format)) showing_ = info;
  else u.visible = true;
  Later(0, [this, info] {
    displayed.Invoke(info);
    revenuePaid.Invoke(info);
  });
}

void Ads::Hide(AdFormat format) {
  if (FullScreen(format)) return;
  unit(format).visible = false;
}

void Ads::Close(bool watchedToEnd) {
  if (!showing_) return;
  // The slot is emptied before the events, so a handler can already show the next full-screen ad.
  const AdInfo info = *std::exchange(showing_, std::nullopt);
  if (info.format == AdFormat::Rewarded && watchedToEnd) rewardReceived.Invoke(info);
  hidden.Invoke(info);
}

void Ads::Click(AdFormat format) {
  const bool onScreen = FullScreen(format) ? showing_ && showing_->format == format : unit(format).visible;
  if (onScreen) clicked.Invoke(FullScreen(format) ? *showing_ : unit(format).info);
}

void Ads::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
