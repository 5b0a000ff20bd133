#pragma once
// What the simulated ad network puts on screen: a full-screen cover with the
// ad's name and a close button while an interstitial, rewarded or app-open ad
// shows, and a strip or a box while a banner or medium rectangle is up. It
// sits on its own canvas above every other and lives across scenes.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Context;
class RectTransform;
}  // namespace engine

namespace platform {

class Ads;

class AdPlaceholderView final : public engine::Component {
 public:
  /// Above every screen of the game.
  static constexpr int kSortingOrder = 32000;

  /// Builds the view under a new object kept across scenes.
  static AdPlaceholderView& Create(engine::Context& context);

  void Update() override;

 private:
  void Build();
  void Refresh();

  engine::Ref<engine::GameObject> cover_, banner_, mrec_;
  engine::Ref<engine::Component> title_;
  engine::Ref<engine::RectTransform> bannerRect_;
  bool showingFullScreen_ = false;
};

}  // namespace platform
