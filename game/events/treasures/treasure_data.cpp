/*
 * Builds the endless chain once and hands out the same list to every caller. Free steps carry
 * their rewards literally, while a pack step reads its amounts from the store catalogue, so what
 * it shows follows the catalogue.
 */
#include "game/events/treasures/treasure_data.h"

#include "game/store/offer_catalogue.h"

namespace game {
namespace {

using R = RewardPass;

// A pack step shows what its product grants.
TreasureData Pack(const char* id) {
  // The comparison is by text, not by pointer. An id that is neither of the first two takes the
  // contents of kEndless3.
  const PackContents* pack = id == std::string_view(product_ids::kEndless1)   ? &packs::kEndless1
                             : id == std::string_view(product_ids::kEndless2) ? &packs::kEndless2
                                                                              : &packs::kEndless3;
  TreasureData step{true, {}, id};
  const std::pair<R, std::int32_t> shown[] = {{R::gold, pack->gold},           {R::hammer, pack->hammer},
                                              {R::key, pack->key},             {R::unscrew, pack->unscrew},
                                              {R::undo, pack->undo},           {R::lightning, pack->lightningStock},
                                              {R::hourglass, pack->hourglassStock}};
  // Amounts of zero are left out, so a step lists just what its pack holds, in the order above.
  for (const auto& [kind, value] : shown)
    if (value > 0) step.rewards.push_back({kind, value});
  return step;
}

TreasureData Free(std::vector<RewardPassData> rewards) { return {false, std::move(rewards), ""}; }

}  // namespace

const std::vector<TreasureData>& DefaultEndlessTreasures() {
  // Positions matter: kEndlessVipChestStep (2) is the free 100 gold and kEndlessVioletChestStep
  // (9) is the first kEndless3 pack. Inserting a step before them shifts both, and the length must
  // stay equal to kEndlessSteps.
  static const std::vector<TreasureData> kChain{
      Free({{R::gold, 50}}),
      Free({{R::undo, 1}}),
      Free({{R::gold, 100}}),
      Pack(product_ids::kEndless1),
      Free({{R::unscrew, 1}}),
      Free({{R::gold, 150}}),
      Pack(product_ids::kEndless2),
      Free({{R::hammer, 1}}),
      Free({{R::live, 1800}}),
      Pack(product_ids::kEndless3),
      Free({{R::gold, 200}}),
      Free({{R::key, 1}}),
      Pack(product_ids::kEndless1),
      Free({{R::lightning, 1}}),
      Free({{R::gold, 250}}),
      Pack(product_ids::kEndless2),
      Free({{R::hourglass, 1}}),
      Free({{R::lightning_infinity, 900}}),
      Pack(product_ids::kEndless3),
      Free({{R::gold, 500}, {R::hammer, 1}}),
  };
  return kChain;
}

}  // namespace game
