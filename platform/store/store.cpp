#include "platform/store/store.h"

#include "engine/core/context.h"
#include "engine/util/log.h"

namespace platform {

void Store::Initialize(std::vector<Product> catalogue, std::function<void()> done) {
  calls_.At(context().time.unscaledTime, [this, catalogue = std::move(catalogue), done = std::move(done)]() mutable {
    catalogue_ = std::move(catalogue);
    initialized_ = true;
    if (done) done();
  });
}

const Product* Store::FindProduct(std::string_view id) const {
  for (const auto& p : catalogue_)
    if (p.id == id) return &p;
  return nullptr;
}

void Store::Purchase(std::string id, std::function<void(const std::string&, PurchaseOutcome)> done) {
  calls_.At(context().time.unscaledTime, [this, id = std::move(id), done = std::move(done), outcome = outcome_] {
    const Product* product = FindProduct(id);
    PurchaseOutcome result = product ? outcome : PurchaseOutcome::Cancelled;
    if (!product) engine::log::Warning("Store: no product {}", id);
    if (result == PurchaseOutcome::Success) {
      purchases_.push_back(id);
      if (product->type == ProductType::NonConsumable) owned_.insert(id);
    }
    if (done) done(id, result);
  });
}

void Store::RestorePurchases(std::function<void(const std::string&)> restored, std::function<void()> done) {
  calls_.At(context().time.unscaledTime, [this, restored = std::move(restored), done = std::move(done)] {
    for (const auto& id : owned_)
      if (restored) restored(id);
    if (done) done();
  });
}

void Store::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
