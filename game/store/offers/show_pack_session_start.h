#pragma once
// The session-start offer rotation: the first home visit of a run shows one
// chain of offers, chosen by a saved step that moves on each run (event pack
// with booster pack and hot deal; remove ads with the limited offer; Dira
// Deror; then the treasure alone) and falls back to the first step after a
// pause of ten minutes. Each chain first waits for the weekly treasure popup,
// then shows its offers one after the other while few enough were shown.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

struct SaveData;

class ShowPackSessionStart final : public engine::Component {
 public:
  /// Offers shown in this visit; an offer taken on Home sets it to 4, above every step's limit.
  std::int32_t countShow = 0;
  /// The screw treasure was running at the treasure step.
  bool zidud = false;
  engine::Ref<engine::GameObject> obj_popupValentine, obj_buttonValentine, obj_popupBoosterPack, obj_popupHotdeal,
      popup_noAds, popupLimitedOffer;
  /// The treasure popup (screw or special), or none when the build has no such popup.
  std::function<engine::GameObject*(bool zidud)> treasurePopup;
  /// Opens a feature's popup by name ("ZidudTreasure", "SpecialTreasure", "LavaQuest").
  std::function<void(std::string_view feature)> openFeature;

  /// Once per run, from the home load sequence.
  void Open();

 private:
  using Step = engine::Routine (ShowPackSessionStart::*)();
  engine::Routine ie_showBigEvent_EventPack(Step next);
  engine::Routine ie_showEventPack();
  engine::Routine ie_showBoosterPack();
  engine::Routine ie_showHotDeal();
  engine::Routine ie_showRemoveAdsPack();
  engine::Routine ie_showLimited();
  engine::Routine ie_showConLai();
  engine::Routine WaitForTreasure();
  /// Shows an offer popup after 0.1 s with its place "offer" and its two events; counts it.
  engine::Routine ShowOffer(engine::GameObject& popup, const char* offerShowId, const char* popupPackId,
                            const char* popupPlace);
  void RunNext(Step next);
};

/// Moves the saved rotation on for a run starting at `now` (seconds since 2020-01-01) and gives the chain to show:
/// 0 event pack chain, 1 remove-ads chain, 2 Dira Deror, 3 treasure only.
std::int32_t AdvanceRotation(SaveData& data, std::int32_t now, bool limitedOfferDue);

}  // namespace game
