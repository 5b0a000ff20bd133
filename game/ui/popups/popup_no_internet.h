#pragma once
// The no-internet popup. On the level screen it opens when no copy of the
// level could be loaded: its retry loads the level again (the level manager
// hides it once a step is built) and its home button leaves. On Home it is a
// notice for the features that need the network, and only closes.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class LevelManager;

class PopupNoInternet final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupGO;
  /// The loading mark shown while a retry runs, and the go-home button; either may be absent.
  engine::Ref<engine::GameObject> loading, Home;
  /// The level screen's level manager; none on Home.
  engine::Ref<LevelManager> levelManager;

  /// Ready for a retry: the loading mark hidden, the home button shown.
  void ShowRetryLoadLevel();
  void RetryLoadLevel();
  void GoHome();
  void Close();

  void OnEnable() override { ShowRetryLoadLevel(); }
};

/// The popup laid out from the kit under `parent`, hidden. With a level manager it offers the retry and the way
/// home; without, it only closes.
PopupNoInternet& BuildPopupNoInternet(engine::Context& context, engine::Transform& parent, LevelManager* levelManager);

}  // namespace game
