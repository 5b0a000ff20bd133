#pragma once
// Stand-in for the in-app purchase store: a catalogue of products with their
// price text, amount and currency; purchases that end in success or cancel
// (tests script which); restore of owned non-consumables. Answers come in a
// later frame, on the main thread.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "platform/common/deferred_calls.h"

namespace platform {

enum class ProductType { Consumable, NonConsumable };

struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
  /// The localized price as shown ("$1.99").
  std::string priceText;
  /// The price as a number in `currency`.
  double price = 0;
  /// ISO 4217 code ("USD").
  std::string currency = "USD";
};

enum class PurchaseOutcome { Success, Cancelled };

class Store final : public engine::Subsystem {
 public:
  explicit Store(engine::Context& context) : Subsystem(context) {}

  /// Makes the catalogue available; `done` runs in a later frame.
  void Initialize(std::vector<Product> catalogue, std::function<void()> done);
  bool initialized() const { return initialized_; }
  /// The product, or null when the catalogue has no such id (or is not ready).
  const Product* FindProduct(std::string_view id) const;

  /// Buys a product; `done` gets the id and the outcome in a later frame.
  /// An unknown product ends cancelled.
  void Purchase(std::string id, std::function<void(const std::string&, PurchaseOutcome)> done);
  /// Delivers each owned non-consumable to `restored`, then `done`.
  void RestorePurchases(std::function<void(const std::string&)> restored, std::function<void()> done);

  /// What the player does at the next purchase sheets (default: buys).
  void SetPurchaseOutcome(PurchaseOutcome outcome) { outcome_ = outcome; }
  /// Ids of products bought, in order (recorder).
  const std::vector<std::string>& purchases() const { return purchases_; }

  void PreUpdate() override;

 private:
  DeferredCalls calls_;
  bool initialized_ = false;
  std::vector<Product> catalogue_;
  std::set<std::string> owned_;
  std::vector<std::string> purchases_;
  PurchaseOutcome outcome_ = PurchaseOutcome::Success;
};

}  // namespace platform
