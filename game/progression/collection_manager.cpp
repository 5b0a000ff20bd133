/*
 * Runs the card collection: its seasons, packs, category rewards, grand prizes and star chests.
 * Progress lives in the save data, while the queues of packs and completed categories to show live
 * in memory. Popups come one at a time: CheckListNeedOpenCard offers waiting packs first, then
 * completed categories, then the grand prize, and FinishPack and ClaimCategory move the chain on.
 * A pack can be opened only while the save still lists it. Seasons follow the game's local time,
 * and a new one empties the collection.
 */
#include "game/progression/collection_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/badge_manager.h"
#include "game/core/shared_waits.h"
#include "game/level/remote_config_reader.h"
#include "game/progression/card_draw.h"
#include "game/progression/reward_claim.h"

namespace game {
namespace {

FirebaseManager* Firebase() { return FirebaseManager::Ins.get(); }

// Clears the counts and the paid marks together, so that categories can be completed and paid
// again. Stars and watched marks stay as they are.
void ClearCounts(SaveData& data) {
  std::fill(data.status_cardCollection.begin(), data.status_cardCollection.end(), 0);
  std::fill(data.categoryStatus.begin(), data.categoryStatus.end(), false);
}

}  // namespace

const std::array<StarChest, 3>& CollectionManager::StarChests() {
  using R = RewardType;
  // Built once and shared. BuyStarChest hands out the rewards; the names beside them go to
  // analytics.
  static const std::array<StarChest, 3> chests = {{
      {100,
       "chest_1",
       {{R::Lighting, 1}, {R::HourGlass, 1}, {R::CardCollection, 3}},
       {"1_lightning", "1_hourglass", "pack_3_card"}},
      {250,
       "chest_2",
       {{R::Lighting, 1}, {R::HourGlass, 1}, {R::UNSCREW, 1}, {R::CardCollection, 3}, {R::CardCollection, 4}},
       {"1_lightning", "1_hourglass", "1_unscrew", "pack_3_card", "pack_4_card"}},
      {500,
       "chest_3",
       {{R::HAMMER, 1},
        {R::UNSCREW, 1},
        {R::UNDO, 1},
        {R::KEY, 1},
        {R::CardCollection, 3},
        {R::CardCollection, 4},
        {R::CardCollection, 6, 1}},
       {"1_hammer", "1_undo", "1_unscrew", "1_key", "pack_3_card", "pack_4_card", "pack_6_card_min_1"}},
  }};
  return chests;
}

BonusItems CollectionManager::CategoryReward(std::int32_t category, std::int32_t phase) {
  // Phase 0 pays the first amount and any later phase the second.
  const bool first = phase == 0;
  switch (category) {
    case 0: return {RewardType::COIN, first ? 300 : 500};
    case 1: return {RewardType::Lighting, first ? 2 : 3};
    case 2: return {RewardType::HourGlass, first ? 2 : 3};
    // Unlimited lives, in minutes: 3 h, then 5 h.
    case 3: return {RewardType::LIVE, first ? 180 : 300};
    case 4: return {RewardType::COIN, first ? 500 : 750};
    case 5:
    case 10: return {RewardType::UNDO, first ? 2 : 3};
    case 6:
    case 11: return {RewardType::HAMMER, first ? 2 : 3};
    case 7:
    case 12: return {RewardType::UNSCREW, first ? 2 : 3};
    case 8:
    case 13: return {RewardType::KEY, first ? 2 : 3};
    case 9: return {RewardType::COIN, first ? 750 : 1000};
    default: return {RewardType::COIN, first ? 1000 : 1250};
  }
}

GrandPrize CollectionManager::GrandPrizeOf(std::int32_t phase) {
  return phase == 0 ? GrandPrize{0, 5, 3000, 3} : GrandPrize{1, 10, 5000, 4};
}

std::vector<BonusItems> GrandPrize::rewards() const {
  return {{RewardType::Lighting, boosts}, {RewardType::HourGlass, boosts}, {RewardType::COIN, gold}};
}

void CollectionManager::Start() { StartRoutine(ReadRemoteCatalogue()); }

// Without a readable remote record the catalogue stays as it is. The change event is raised either
// way.
engine::Routine CollectionManager::ReadRemoteCatalogue() {
  co_await WaitRemoteConfigDone();
  RemoteCardCatalogue remote;
  if (ReadRemoteRecord(context(), kRemoteCatalogueKey, remote)) catalogue = MergeRemoteCatalogue(remote);
  OnCollectionChanged.Invoke();
}

// Steps through season ends from the first until one is not in the past; the number of steps is
// the season. Then it either starts a new season or restarts the countdown.
void CollectionManager::CalculateTimeLeft() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  const engine::DateTime now = central->GetTimeLocal();
  engine::DateTime end = engine::DateTime::FromCivil(2024, 12, 10, 23, 59, 59);
  std::int32_t season = 0;
  // A time exactly at a season's last second still belongs to that season.
  while (now > end) {
    end = end.AddDays(kSeasonDays);
    ++season;
  }
  // A season below the saved one, as after the clock is set back, resets nothing.
  if (data->collectionSeason < season) {
    // Stored before the reset because ResetCollection calls this method again: the second pass
    // finds the seasons equal and starts the countdown. Without this the two would call each other
    // without end.
    data->collectionSeason = season;
    ResetCollection();
    return;
  }
  secondsUntilTarget = static_cast<std::int32_t>((end - now).TotalSeconds());
  // Stops the running countdown first, so that two do not count secondsUntilTarget down together.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(ie_countDownTimeCollection());
}

// Empties the collection for a new season but leaves the season number to CalculateTimeLeft. Packs
// still waiting to be opened are kept in both lists.
void CollectionManager::ResetCollection() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  ClearCounts(*data);
  std::fill(data->status_cardCollection_watched.begin(), data->status_cardCollection_watched.end(), 0);
  data->collectionPhase = 0;
  data->duplicateCardStar = 0;
  // Completions found in the old season are not paid in the new one, and its popups close.
  listCategoryCompleted.clear();
  runningAnimCard = false;
  // Comes before the events, so that listeners read the new season's time.
  CalculateTimeLeft();
  OnSeasonReset.Invoke();
  OnCollectionChanged.Invoke();
}

engine::Routine CollectionManager::ie_countDownTimeCollection() {
  // Waiting first keeps a season that ends this very second from resetting again at once.
  while (true) {
    co_await GetWFS(1);
    if (--secondsUntilTarget <= 0) break;
    OnSeasonTick.Invoke(secondsUntilTarget);
  }
  // The handle is dropped before the reset, because CalculateTimeLeft stops whatever countdown_
  // holds, and that would be this very routine.
  countdown_ = {};
  ResetCollection();
}

void CollectionManager::Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

// Adds the pack to the save data in memory; writing it out is left to the caller.
void CollectionManager::KeepPack(RewardChestType kind) {
  if (SaveData* data = DataManager::LiveData()) data->listPackNeedOpen.push_back(static_cast<std::int32_t>(kind));
}

// Fills both lists: the saved one is what OpenPackCard demands, the one in memory is the order in
// which packs are offered.
void CollectionManager::QueuePack(RewardChestType kind) {
  KeepPack(kind);
  listPackNeedOpen.push_back(kind);
}

// For a pack that the save already lists. With two kept and one queued it queues one more; with
// two queued it does nothing, so repeated calls cannot queue more packs than were kept.
void CollectionManager::QueueKeptPack(RewardChestType kind) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const auto kept = std::count(data->listPackNeedOpen.begin(), data->listPackNeedOpen.end(), static_cast<std::int32_t>(kind));
  const auto queued = std::count(listPackNeedOpen.begin(), listPackNeedOpen.end(), kind);
  if (queued < kept) listPackNeedOpen.push_back(kind);
}

bool CollectionManager::RestoreKeptPacks() {
  SaveData* data = DataManager::LiveData();
  // Runs once. Without save data the flag stays unset, so a later call can still restore.
  if (keptPacksRestored_ || !data) return false;
  keptPacksRestored_ = true;
  // A stored value that names no pack is dropped rather than opened.
  std::erase_if(data->listPackNeedOpen, [](std::int32_t kind) { return CardPackName(static_cast<RewardChestType>(kind)).empty(); });
  // Packs this run queued already and has not drawn are kept too: they are not queued twice.
  std::vector<RewardChestType> queued = listPackNeedOpen;
  bool restored = false;
  // Each queued pack cancels one kept pack of its kind. With A, B, A kept and one A queued, the
  // first A is skipped, and B and the second A are queued.
  for (const std::int32_t kept : data->listPackNeedOpen) {
    const auto kind = static_cast<RewardChestType>(kept);
    if (const auto found = std::find(queued.begin(), queued.end(), kind); found != queued.end()) {
      queued.erase(found);
      continue;
    }
    listPackNeedOpen.push_back(kind);
    restored = true;
  }
  return restored;
}

// Takes the pack out of the save, draws its cards, counts them in and pays stars for duplicates,
// then saves it all at once. The queue in memory is untouched; FinishPack advances it.
std::vector<std::int32_t> CollectionManager::OpenPackCard(RewardChestType kind, const std::string& place) {
  SaveData* data = DataManager::LiveData();
  if (!data) return {};
  // Only a kept pack is drawn: one that lived in memory alone could have been lost or won twice.
  const auto kept = std::find(data->listPackNeedOpen.begin(), data->listPackNeedOpen.end(), static_cast<std::int32_t>(kind));
  if (kept == data->listPackNeedOpen.end()) {
    engine::log::Error("A {} pack was opened that no grant kept", CardPackName(kind));
    return {};
  }
  data->listPackNeedOpen.erase(kept);
  std::vector<std::int32_t> idChoose = DrawPackCards(kind, data->status_cardCollection, catalogue, context().random());
  FirebaseManager* firebase = Firebase();
  for (const std::int32_t card : idChoose) {
    // The count after adding tells a first copy from a duplicate. An unowned 4-star card drawn
    // twice in one pack goes to 1 and then 2, and the second copy earns 4 stars.
    const std::int32_t count = ++data->status_cardCollection[card];
    if (firebase) firebase->card_claim(place, std::to_string(card));
    if (count <= 1) continue;
    const Card_data* info = catalogue.GetCardInfoNoSprite(card);
    if (!info) continue;
    data->duplicateCardStar += info->star;
    if (firebase) firebase->card_star_earned(info->star, std::to_string(card));
  }
  // The pack left the kept ones above: a kill after this save neither loses the cards nor draws them again.
  if (!idChoose.empty() && firebase) firebase->card_pack_opened(std::string(CardPackName(kind)), idChoose, place);
  // Saves even when nothing was drawn, since the pack has left the kept list.
  Save();
  return idChoose;
}

// Call it when the front pack has been shown. It removes that pack and offers the next one, or
// goes on to the categories.
void CollectionManager::FinishPack() {
  if (!listPackNeedOpen.empty()) listPackNeedOpen.erase(listPackNeedOpen.begin());
  CheckListNeedOpenCard();
}

void CollectionManager::CheckListNeedOpenCard() {
  if (!listPackNeedOpen.empty()) {
    OnOpenPack.Invoke(listPackNeedOpen.front());
    return;
  }
  CheckCategoryCompleted();
}

// Category c owns the kCardsPerCategory indexes that start at c * kCardsPerCategory; one missing
// card is enough to fail.
bool CollectionManager::CategoryComplete(const SaveData& data, std::int32_t category) const {
  for (std::int32_t i = 0; i < kCardsPerCategory; ++i)
    if (data.status_cardCollection[category * kCardsPerCategory + i] <= 0) return false;
  return true;
}

void CollectionManager::CheckCategoryCompleted() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  for (std::int32_t c = 0; c < kCardCategories; ++c) {
    const bool listed = std::find(listCategoryCompleted.begin(), listCategoryCompleted.end(), c) !=
                        listCategoryCompleted.end();
    // Skips paid and already listed categories, so a repeated check does not list one twice.
    if (!data->categoryStatus[c] && !listed && CategoryComplete(*data, c)) listCategoryCompleted.push_back(c);
  }
  CheckIfHasCompleted();
}

// The last link of the chain. It offers the first completed category and waits for ClaimCategory;
// once none is left, it pays the grand prize if every card is owned.
void CollectionManager::CheckIfHasCompleted() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (!listCategoryCompleted.empty()) {
    OnCategoryCompleted.Invoke(listCategoryCompleted.front());
    OnCollectionChanged.Invoke();
    return;
  }
  // Phase 2 means both grand prizes are paid, so a full collection pays nothing more.
  if (data->collectionPhase >= 2) {
    runningAnimCard = false;
    return;
  }
  if (OwnedCards() < kCollectionCardCount) {
    runningAnimCard = false;
    OnCollectionChanged.Invoke();
    return;
  }
  // Read before the phase moves on, or the first full set would pay the second prize.
  const GrandPrize prize = GrandPrizeOf(data->collectionPhase);
  // The next phase and the prize go in one save: the set pays once.
  if (data->collectionPhase == 0) {
    // The first full set is emptied to be collected again; the second stays full.
    data->collectionPhase = 1;
    ClearCounts(*data);
  } else {
    data->collectionPhase = 2;
  }
  for (const BonusItems& reward : prize.rewards()) GrantReward(reward, kGrandPrizePlace);
  Save();
  if (BadgeManager* badges = BadgeManager::instance.get()) badges->UnlockBadge(prize.badge);
  runningAnimCard = false;
  OnGrandPrize.Invoke(prize);
  OnCollectionChanged.Invoke();
}

void CollectionManager::ClaimCategory(std::int32_t category) {
  SaveData* data = DataManager::LiveData();
  const auto listed = std::find(listCategoryCompleted.begin(), listCategoryCompleted.end(), category);
  if (!data || listed == listCategoryCompleted.end()) return;
  // Taken off the list whether or not it is paid, so that the chain can go on.
  listCategoryCompleted.erase(listed);
  // Paid once: not again once marked, nor for a category a new season emptied.
  if (!data->categoryStatus[category] && CategoryComplete(*data, category)) {
    // Marked before the grant and kept even if the grant is refused, so a dropped reward is not
    // offered again.
    data->categoryStatus[category] = true;
    const BonusItems reward = CategoryReward(category, data->collectionPhase);
    if (!GrantReward(reward, kCategoryPlace))
      engine::log::Warning("The reward of category {} was dropped: unlimited lives need internet time", category);
    Save();
    if (FirebaseManager* firebase = Firebase()) firebase->collection_completed(std::to_string(category));
  }
  // Offers the next listed category or, after the last one, checks for the grand prize.
  CheckIfHasCompleted();
}

// Takes the stars and returns the rewards; granting them and saving are left to the caller. An
// empty list means nothing was bought. With 260 stars, the chest at 250 leaves 10.
std::vector<BonusItems> CollectionManager::BuyStarChest(std::int32_t chest) {
  SaveData* data = DataManager::LiveData();
  if (!data || chest < 0 || chest >= static_cast<std::int32_t>(StarChests().size())) return {};
  const StarChest& bought = StarChests()[chest];
  if (data->duplicateCardStar < bought.price) return {};
  data->duplicateCardStar -= bought.price;
  if (FirebaseManager* firebase = Firebase())
    firebase->chest_opened(bought.chestType, bought.price,
                           std::vector<std::string>(bought.rewardNames.begin(), bought.rewardNames.end()));
  return bought.rewards;
}

bool CollectionManager::FirstVisitGiftDue() const {
  const SaveData* data = DataManager::LiveData();
  return data && !data->doneFisrtOpenCollection && data->level >= kOpenLevel;
}

// Sets the flag together with queueing the pack, so a second call gives nothing. The gift still
// has to be offered through CheckListNeedOpenCard and saved by the caller.
bool CollectionManager::GiveFirstVisitGift() {
  if (!FirstVisitGiftDue()) return false;
  DataManager::LiveData()->doneFisrtOpenCollection = true;
  QueuePack(RewardChestType::packCard_4);
  return true;
}

// Counts distinct cards; further copies add nothing.
std::int32_t CollectionManager::OwnedIn(std::int32_t category) const {
  const SaveData* data = DataManager::LiveData();
  if (!data) return 0;
  std::int32_t owned = 0;
  for (std::int32_t i = 0; i < kCardsPerCategory; ++i)
    if (data->status_cardCollection[category * kCardsPerCategory + i] > 0) ++owned;
  return owned;
}

std::int32_t CollectionManager::OwnedCards() const {
  const SaveData* data = DataManager::LiveData();
  return data ? cardNumber(data->status_cardCollection) : 0;
}

std::int32_t CollectionManager::NotWatchedIn(std::int32_t category) const {
  const SaveData* data = DataManager::LiveData();
  if (!data) return 0;
  std::int32_t fresh = 0;
  for (std::int32_t i = 0; i < kCardsPerCategory; ++i) {
    const std::int32_t card = category * kCardsPerCategory + i;
    // Fresh means owned but not yet marked by MarkWatched.
    if (data->status_cardCollection[card] > 0 && data->status_cardCollection_watched[card] == 0) ++fresh;
  }
  return fresh;
}

void CollectionManager::MarkWatched(std::int32_t category) {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  for (std::int32_t i = 0; i < kCardsPerCategory; ++i) {
    const std::int32_t card = category * kCardsPerCategory + i;
    // Missing cards stay unmarked, so one won later still counts as fresh.
    if (data->status_cardCollection[card] > 0) data->status_cardCollection_watched[card] = 1;
  }
}

}  // namespace game
