#pragma once
// Home's watcher of the network: while the device reports none, an overlay
// says so, and it goes once the network is back. One overlay per loss.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class CheckInternetLienTuc final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_checkInterNet;
  bool showingPopup = false;

  void Update() override;

 private:
  engine::Routine IEWaitForNetwork();
};

/// The watcher and its overlay under `parent`; enabled when `enabled` (the remote switch).
CheckInternetLienTuc& BuildCheckInternetLienTuc(engine::Context& context, engine::Transform& parent, bool enabled);

}  // namespace game
