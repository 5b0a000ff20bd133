/*
 * Takes a purchase through queued steps: Purchase settles the outcome, Charge records the
 * transaction in unfinished_ and in the ledger file, and Deliver tells the listener in a later run
 * of the queue. A transaction stays unfinished until FinishTransaction removes it. The constructor
 * reads the ledger back and Initialize delivers what is left, so the game may hear of one charge
 * more than once.
 */
#include "platform/store/store.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"

namespace platform {

Store::Store(engine::Context& context, StoreDef def) : Subsystem(context), def_(std::move(def)) { LoadLedger(); }

void Store::Initialize(std::vector<Product> catalogue, StoreListener listener, std::function<void()> done) {
  listener_ = std::move(listener);
  // The lambda is mutable so that the catalogue can be moved out of it rather than copied.
  calls_.At(context().time.unscaledTime, [this, catalogue = std::move(catalogue), done = std::move(done)]() mutable {
    catalogue_ = std::move(catalogue);
    initialized_ = true;
    // Comes before the leftovers, which Deliver puts off to the next run of the queue.
    if (done) done();
    // What an earlier launch was charged for and never finished comes to the game again.
    for (const Transaction& left : unfinished_) Deliver(left);
  });
}

const Product* Store::FindProduct(std::string_view id) const {
  for (const auto& p : catalogue_)
    if (p.id == id) return &p;
  return nullptr;
}

void Store::Purchase(std::string id) {
  // The outcome is fixed when the purchase is asked for, but the product is looked up when the
  // step runs, so a purchase queued right after Initialize finds the catalogue.
  calls_.At(context().time.unscaledTime, [this, id = std::move(id), outcome = outcome_] {
    PurchaseOutcome result = outcome;
    if (!FindProduct(id)) {
      engine::log::Warning("Store: no product {}", id);
      result = PurchaseOutcome::Failed;
    }
    if (result == PurchaseOutcome::Success) return Charge(id);
    // A pending purchase is reported through notPurchased and charged only by
    // CompletePendingPurchases.
    if (result == PurchaseOutcome::Pending) pending_.push_back(id);
    if (listener_.notPurchased) listener_.notPurchased(id, result);
  });
}

void Store::Charge(const std::string& id) {
  // With the counter at 7 this makes "tx.7" and leaves 8; the ledger stores the counter, so
  // numbering goes on after a restart.
  Transaction transaction{"tx." + std::to_string(nextTransaction_++), id, false};
  purchases_.push_back(id);
  const Product* product = FindProduct(id);
  // Only owned_ is gone through by RestorePurchases, so consumables are not restored.
  if (product && product->type == ProductType::NonConsumable) owned_.insert(id);
  unfinished_.push_back(transaction);
  // The charge is on record before the game hears of it, as on a store's server.
  SaveLedger();
  Deliver(std::move(transaction));
}

// The queued call has its own copy, so finishing the transaction meanwhile does not stop the
// delivery.
void Store::Deliver(Transaction transaction) {
  calls_.At(context().time.unscaledTime, [this, transaction = std::move(transaction)] {
    if (listener_.purchased) listener_.purchased(transaction);
  });
}

void Store::FinishTransaction(const std::string& transactionId) {
  // An unknown or already finished id removes nothing and leaves the file alone. Restored
  // deliveries are not put in unfinished_, so finishing one ends here too.
  const auto removed = std::erase_if(unfinished_, [&](const Transaction& t) { return t.transactionId == transactionId; });
  if (removed > 0) SaveLedger();
}

void Store::RestorePurchases(std::function<void()> done) {
  calls_.At(context().time.unscaledTime, [this, done = std::move(done)] {
    // A restore names the owned product by its first charge, as the store keeps it.
    for (const auto& id : owned_) Deliver({"restore." + id, id, true});
    // Queued once more, behind the deliveries above, so `done` comes after the last restored
    // product.
    if (done) calls_.At(context().time.unscaledTime, done);
  });
}

void Store::CompletePendingPurchases() {
  // The same product pending twice is charged twice, each time with its own transaction.
  std::vector<std::string> approved = std::move(pending_);
  pending_.clear();
  for (const auto& id : approved) Charge(id);
}

// Only the notice is repeated; neither unfinished_ nor the ledger changes.
void Store::ReportAgain(const Transaction& transaction) { Deliver(transaction); }

void Store::PreUpdate() { calls_.Run(context().time.unscaledTime); }

void Store::LoadLedger() {
  if (def_.ledgerFile.empty()) return;
  std::ifstream in(def_.ledgerFile);
  // A file that cannot be opened, as on a first launch, means an empty ledger and no warning.
  if (!in) return;
  const nlohmann::json ledger = nlohmann::json::parse(in, nullptr, false);
  // A failed parse gives a discarded value, which is not an object either.
  if (!ledger.is_object()) {
    engine::log::Warning("Store: unreadable ledger {}", def_.ledgerFile.string());
    return;
  }
  nextTransaction_ = ledger.value("next", std::int64_t{1});
  for (const auto& id : ledger.value("owned", nlohmann::json::array()))
    if (id.is_string()) owned_.insert(id.get<std::string>());
  for (const auto& t : ledger.value("unfinished", nlohmann::json::array())) {
    // value() throws on anything but an object.
    if (!t.is_object()) continue;
    unfinished_.push_back({t.value("transactionId", ""), t.value("productId", ""), t.value("restored", false)});
  }
}

void Store::SaveLedger() const {
  if (def_.ledgerFile.empty()) return;
  nlohmann::json unfinished = nlohmann::json::array();
  for (const Transaction& t : unfinished_)
    unfinished.push_back({{"transactionId", t.transactionId}, {"productId", t.productId}, {"restored", t.restored}});
  // A braced list of pairs that each start with a string becomes a JSON object.
  const nlohmann::json ledger{{"next", nextTransaction_}, {"owned", owned_}, {"unfinished", std::move(unfinished)}};
  // Written aside and renamed over, so a crash leaves the old ledger or the new one.
  std::filesystem::path aside = def_.ledgerFile;
  aside += ".tmp";
  {
    // The inner block closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream out(aside, std::ios::trunc);
    out << ledger.dump();
    // A failed write returns before the rename, so the old ledger stays in place.
    if (!out.flush()) {
      engine::log::Warning("Store: cannot write {}", aside.string());
      return;
    }
  }
  // With an error code the rename reports failure instead of throwing; the state in memory stands
  // and the next save writes it whole.
  std::error_code error;
  std::filesystem::rename(aside, def_.ledgerFile, error);
  if (error) engine::log::Warning("Store: cannot keep the ledger: {}", error.message());
}

}  // namespace platform
