#include "game/store/iap_manager.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "platform/store/store.h"

namespace game {
namespace {

// The pack's name: the last dot-separated word of its id.
std::string PackId(const std::string& id) {
  const auto dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

}  // namespace

void IAPManager::Awake() {
  if (Ins.exists() && Ins.get() != this) return;
  Ins = this;
}

void IAPManager::Start() {
  auto* store = context().GetSubsystem<platform::Store>();
  if (!store || store->initialized()) return;
  std::vector<platform::Product> catalogue;
  for (const IAPProductGrant& product : products) {
    platform::Product item;
    item.id = product.id;
    item.priceText = product.priceText;
    catalogue.push_back(std::move(item));
  }
  store->Initialize(std::move(catalogue), {});
}

const IAPProductGrant* IAPManager::Find(const std::string& id) const {
  for (const auto& product : products)
    if (product.id == id) return &product;
  return nullptr;
}

void IAPManager::ClickPurchase(const std::string& id, Action completeAction, Action _closeSuccessAction, bool _isLose) {
  auto* store = context().GetSubsystem<platform::Store>();
  const IAPProductGrant* product = Find(id);
  if (!store || !product) {
    engine::log::Warning("No product {} to buy", id);
    return;
  }
  // One purchase sheet at a time: a second press while the first is open buys nothing more.
  if (purchasing_) return;
  purchasing_ = true;
  Analytics().button_press("btn_" + PackId(id), "scene_shop", "iap");
  if (SaveData* data = DataManager::LiveData()) {
    if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) {
      prefs->SetInt("currentgold", data->gold);
      prefs->SetInt("currentUndo", data->tl_undo);
      prefs->SetInt("currentKey", data->tl_punching);
      prefs->SetInt("currentHammer", data->tl_hammer);
      prefs->SetInt("currentUnscrew", data->tl_unscrew);
      prefs->Save();
    }
  }
  engine::Ref<IAPManager> self = this;
  store->Purchase(id, [self, completeAction = std::move(completeAction), close = std::move(_closeSuccessAction),
                       _isLose](const std::string& bought, platform::PurchaseOutcome outcome) mutable {
    IAPManager* manager = self.get();
    if (!manager) return;
    manager->purchasing_ = false;
    manager->isPopup = false;
    if (outcome != platform::PurchaseOutcome::Success) return manager->ShowFail();
    if (const IAPProductGrant* grant = manager->Find(bought)) {
      manager->Grant(*grant);
      manager->OnGranted.Invoke(bought);
    }
    Analytics().fb_iap_purchase(PackId(bought), PackId(bought), _isLose);
    if (completeAction) completeAction();
    manager->closeSuccessAction_ = std::move(close);
    manager->isOpenSuccess = true;
    manager->ShowSuccess();
  });
}

void IAPManager::ShowSuccess() {
  engine::GameObject* popup = GameManager::Exists() ? GameManager::instance->popupPurchaseSuccess.get() : nullptr;
  if (popup) popup->SetActive(true);
  else CloseSuccess();
}

void IAPManager::ShowFail() {
  if (engine::GameObject* popup = GameManager::Exists() ? GameManager::instance->popupPurchaseFail.get() : nullptr)
    popup->SetActive(true);
}

void IAPManager::Grant(const IAPProductGrant& product) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (GameManager::Exists() && product.gold > 0) GameManager::instance->ChangeGold(product.gold, "iap_shop");
  data->tl_hammer += product.boosters;
  data->tl_punching += product.boosters;
  data->tl_unscrew += product.boosters;
  data->tl_undo += product.boosters;
  if (product.liveSeconds > 0) {
    data->tl_live += product.liveSeconds;
    if (GameManager::Exists()) GameManager::instance->CoolDownLive();
  }
  if (product.starterPack) data->isStarterPack = true;
  if (product.masterPass) data->boughtMasterPass = true;
  data->isIAP = true;
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

void IAPManager::CloseSuccess() {
  isOpenSuccess = false;
  Action close = std::move(closeSuccessAction_);
  closeSuccessAction_ = {};
  if (close) close();
}

}  // namespace game
