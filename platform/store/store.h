#pragma once
// Stand-in for the in-app purchase store: a catalogue of products with their
// price text, amount and currency; purchase sheets that end in success,
// cancel, failure or a pending purchase completed later (tests script which);
// restore of owned non-consumables. A charged purchase is a transaction that
// the store delivers to the game until the game finishes it, across launches
// as a real store does: unfinished transactions and owned products are kept
// in a ledger file. Answers come in a later frame, on the main thread.

#include <cstdint>
#include <filesystem>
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

/// How a purchase sheet ended. A success is charged and then delivered as a transaction.
enum class PurchaseOutcome { Success, Cancelled, Failed, Pending };

/// One charge of a product; delivered until the game finishes it.
struct Transaction {
  std::string transactionId;
  std::string productId;
  /// Delivered by a restore of an owned non-consumable, not by a new charge.
  bool restored = false;
  bool operator==(const Transaction&) const = default;
};

/// What the store tells the game.
struct StoreListener {
  /// A charged transaction: after a purchase, a pending purchase completed, a restore, or one left
  /// unfinished by an earlier launch (delivered once the catalogue is ready).
  std::function<void(const Transaction&)> purchased;
  /// A sheet that charged nothing now: cancelled, failed, or pending (its transaction may come later).
  std::function<void(const std::string& productId, PurchaseOutcome)> notPurchased;
};

struct StoreDef {
  /// Where unfinished transactions and owned products outlive the process; empty keeps them in memory.
  std::filesystem::path ledgerFile;
};

class Store final : public engine::Subsystem {
 public:
  explicit Store(engine::Context& context, StoreDef def = {});

  /// Makes the catalogue available in a later frame, then runs `done` and delivers the unfinished transactions.
  void Initialize(std::vector<Product> catalogue, StoreListener listener, std::function<void()> done);
  bool initialized() const { return initialized_; }
  /// The product, or null when the catalogue has no such id (or is not ready).
  const Product* FindProduct(std::string_view id) const;

  /// Opens the purchase sheet; it ends in a later frame with the outcome scripted at the press. A success is
  /// charged then (a transaction kept unfinished) and delivered to the game in the frame after. An unknown
  /// product fails.
  void Purchase(std::string id);
  /// The game has granted the transaction: it is delivered no more.
  void FinishTransaction(const std::string& transactionId);
  /// Delivers each owned non-consumable as a restored transaction in a later frame, then runs `done`.
  void RestorePurchases(std::function<void()> done);

  /// What the player does at the next purchase sheets (default: buys).
  void SetPurchaseOutcome(PurchaseOutcome outcome) { outcome_ = outcome; }
  /// The purchases left pending go through (the approval came): each is charged and delivered.
  void CompletePendingPurchases();
  /// Delivers a transaction once more in a later frame, as a store that reports twice.
  void ReportAgain(const Transaction& transaction);
  /// Ids of products charged, in order (recorder).
  const std::vector<std::string>& purchases() const { return purchases_; }
  /// Transactions charged and not yet finished.
  const std::vector<Transaction>& unfinished() const { return unfinished_; }

  void PreUpdate() override;

 private:
  void Charge(const std::string& id);
  void Deliver(Transaction transaction);
  void LoadLedger();
  void SaveLedger() const;

  StoreDef def_;
  DeferredCalls calls_;
  bool initialized_ = false;
  std::vector<Product> catalogue_;
  StoreListener listener_;
  std::set<std::string> owned_;
  std::vector<Transaction> unfinished_;
  std::vector<std::string> pending_;
  std::vector<std::string> purchases_;
  std::int64_t nextTransaction_ = 1;
  PurchaseOutcome outcome_ = PurchaseOutcome::Success;
};

}  // namespace platform
