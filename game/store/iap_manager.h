#pragma once
// The purchase front: buys a store product through the platform store and,
// once bought, grants what it holds, runs the caller's completion and shows
// the purchase-success popup, whose close runs the caller's close action.
// A purchase that does not go through changes nothing and shows the
// purchase-fail popup.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/util/event.h"
#include "engine/core/ref.h"

namespace game {

/// What a bought product grants.
struct IAPProductGrant {
  std::string id;
  /// The price as the store shows it.
  std::string priceText;
  std::int32_t gold = 0;
  /// One of each booster (hammer, add hole, unscrew, undo).
  std::int32_t boosters = 0;
  /// Seconds of unlimited lives.
  std::int32_t liveSeconds = 0;
  /// The product is the starter pack (bought once it stops being offered).
  bool starterPack = false;
  /// The product buys this month's wood pass.
  bool masterPass = false;
};

class IAPManager final : public engine::Component {
 public:
  using Action = std::function<void()>;

  static inline engine::Ref<IAPManager> Ins;

  static constexpr const char* kStarterId = "zav.edoru.starter";
  static constexpr const char* kTraineeId = "zav.edoru.trainee";
  static constexpr const char* kMasterPassId = "zav.edoru.woodpass";
  static constexpr const char* kSuperSpinId = "zar.urazo.ruzevazur";

  /// The products this front sells (setting).
  std::vector<IAPProductGrant> products = {
      {kStarterId, "$1.99", 1000, 1, 900, true},
      {kTraineeId, "$4.99", 2000, 1, 900, false},
      {kMasterPassId, "$9.99", 0, 0, 0, false, true},
      {kSuperSpinId, "$2.99", 0, 0, 0, false},
  };
  /// A product was granted and saved (its id): the features it unlocks follow from here.
  engine::Event<const std::string&> OnGranted;
  /// The next purchase is made from a popup.
  bool isPopup = false;
  /// The purchase-success popup is open.
  bool isOpenSuccess = false;

  /// Buys `id`: on success grants it, runs `completeAction`, shows the success popup; its close runs
  /// `_closeSuccessAction`. `_isLose`: bought from the lose popup.
  void ClickPurchase(const std::string& id, Action completeAction, Action _closeSuccessAction, bool _isLose);
  /// The success popup closed.
  void CloseSuccess();

  void Awake() override;
  void Start() override;

 private:
  void Grant(const IAPProductGrant& product);
  /// Shows the scene's purchase-success popup; without one the success closes at once.
  void ShowSuccess();
  void ShowFail();
  const IAPProductGrant* Find(const std::string& id) const;

  Action closeSuccessAction_;
  bool purchasing_ = false;
};

}  // namespace game
