#pragma once
// The card collection: its catalogue, the season clock (60-day periods ending
// at 23:59:59 on 2024-12-10 and every 60 days after; a new season clears the
// album), the queue of packs waiting to be opened, the draw that opens one,
// and the checks that find completed categories and the whole set, with what
// each pays. The screens listen to its events; it never reaches up to them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/progression/bonus_items.h"
#include "game/progression/card_catalogue.h"
#include "game/progression/reward_chest_type.h"

namespace game {

struct SaveData;

/// What a star chest costs and holds, in the order its tiles show.
struct StarChest {
  std::int32_t price;
  const char* chestType;
  std::vector<BonusItems> rewards;
  std::vector<const char*> rewardNames;
};

/// The grand prize of one phase.
struct GrandPrize {
  std::int32_t phase;
  std::int32_t boosts;
  std::int32_t gold;
  std::int32_t badge;
  std::vector<BonusItems> rewards() const;
};

class CollectionManager final : public engine::Component {
 public:
  /// The instance; set when the component is created (the last one wins).
  static inline engine::Ref<CollectionManager> ins;
  /// Days of one season.
  static constexpr int kSeasonDays = 60;
  /// The level index from which the album opens.
  static constexpr std::int32_t kOpenLevel = 8;
  /// The remote-configuration key of the catalogue.
  static constexpr const char* kRemoteCatalogueKey = "card_collection_config";
  /// Where the category rewards are booked.
  static constexpr const char* kCategoryPlace = "completed_pack_collection";
  static constexpr const char* kGrandPrizePlace = "grand_prize_collection";
  static constexpr const char* kStarChestPlace = "card_star_chest";
  static constexpr const char* kFirstVisitPlace = "first_open_collection";

  /// The three star chests, cheapest first.
  static const std::array<StarChest, 3>& StarChests();
  /// The reward of a category in a phase (0, or 1 and above).
  static BonusItems CategoryReward(std::int32_t category, std::int32_t phase);
  /// The grand prize of a phase (0, or 1 and above).
  static GrandPrize GrandPrizeOf(std::int32_t phase);

  /// The catalogue in use: the built-in one, or the fields of the remote one that passed their checks.
  CardCatalogue catalogue = LocalCardCatalogue();
  /// Seconds left in the current season.
  std::int32_t secondsUntilTarget = 0;
  /// Card packs won and waiting to be opened, oldest first; the first stands for the pack on screen.
  std::vector<RewardChestType> listPackNeedOpen;
  /// Categories found complete and not paid yet, in the order found.
  std::vector<std::int32_t> listCategoryCompleted;
  /// A pack sequence runs: Home's greeting waits for it.
  bool runningAnimCard = false;

  /// The collection changed: the album redraws.
  engine::Event<> OnCollectionChanged;
  /// The season clock ticked (seconds left).
  engine::Event<std::int32_t> OnSeasonTick;
  /// A new season started: popups of the old one close.
  engine::Event<> OnSeasonReset;
  /// The next queued pack is to be opened.
  engine::Event<RewardChestType> OnOpenPack;
  /// A category is complete and waits for its popup.
  engine::Event<std::int32_t> OnCategoryCompleted;
  /// The whole set was owned: its prize, already paid and saved, is to be shown.
  engine::Event<const GrandPrize&> OnGrandPrize;

  /// Finds the season of trusted now: a new one resets the collection; then the countdown restarts.
  void CalculateTimeLeft();
  /// Clears the album for a new season and checks the season again.
  void ResetCollection();

  /// Keeps a won pack in the record until its cards are drawn; the caller's save of the grant stores it.
  void KeepPack(RewardChestType kind);
  /// Keeps a won pack and queues it to be opened.
  void QueuePack(RewardChestType kind);
  /// Queues a pack its grant kept already; nothing when every kept pack of its kind is queued (restored ones).
  void QueueKeptPack(RewardChestType kind);
  /// Once a run, on Home: queues the packs a past run won and never opened; true when it queued any.
  bool RestoreKeptPacks();
  /// Draws a kept pack's cards, adds them and their stars to the record and saves it before any card shows; the
  /// pack leaves the kept packs in that same save. A pack never kept draws nothing.
  std::vector<std::int32_t> OpenPackCard(RewardChestType kind, const std::string& place);
  /// The pack on screen closed: it leaves the queue, and the next one opens or the completions are checked.
  void FinishPack();
  /// Opens the next queued pack, or checks for completions when none is left.
  void CheckListNeedOpenCard();
  /// Lists the complete categories not yet paid, then goes on with CheckIfHasCompleted.
  void CheckCategoryCompleted();
  /// The next category popup, the grand prize, or the end of the sequence.
  void CheckIfHasCompleted();
  /// Pays a completed category once (with its save), then goes on with CheckIfHasCompleted.
  void ClaimCategory(std::int32_t category);
  /// Spends the star bank on a chest; its rewards, for the claim service, or none when the bank is short.
  std::vector<BonusItems> BuyStarChest(std::int32_t chest);
  /// The first-visit gift is due (open level, not given yet).
  bool FirstVisitGiftDue() const;
  /// Books the first-visit gift and queues its pack; false when it is not due.
  bool GiveFirstVisitGift();

  /// Cards owned, by category and in all.
  std::int32_t OwnedIn(std::int32_t category) const;
  std::int32_t OwnedCards() const;
  /// Owned cards of a category not seen in its detail yet.
  std::int32_t NotWatchedIn(std::int32_t category) const;
  /// Marks the owned cards of a category seen.
  void MarkWatched(std::int32_t category);

  void Awake() override { ins = this; }
  void Start() override;

 private:
  engine::Routine ie_countDownTimeCollection();
  engine::Routine ReadRemoteCatalogue();
  bool CategoryComplete(const SaveData& data, std::int32_t category) const;
  void Save();

  engine::RoutineHandle countdown_;
  bool keptPacksRestored_ = false;
};

}  // namespace game
