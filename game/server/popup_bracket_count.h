#pragma once
// A bracket table of the player and 19 generated rivals, lowest count first.
// Nothing in the game opens it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

struct BracketPlayerRecord {
  std::string playerId;
  std::int32_t lastBracketCount = 0;
  std::int32_t currentBracketCount = 0;
  std::int32_t skinId = 0;
  std::string playerCountryCode;
  bool isPlayer = false;
};

/// One bar of the table.
class BracketCountBar final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> profileImage;
  engine::Ref<engine::UiText> bracketText;
  engine::Ref<engine::UiText> countryName;
  /// The look of the first three places, and of the others with their rank.
  engine::Ref<engine::GameObject> topRankGO;
  engine::Ref<engine::UiImage> topRankImg;
  engine::Ref<engine::GameObject> normalRankGO;
  engine::Ref<engine::UiText> rankText;

  /// Fills the bar of 0-based `rank`.
  void Setup(std::int32_t rank, const BracketPlayerRecord& playerRecord);
};

class PopupBracketCount final : public engine::Component {
 public:
  /// The prefab of a rival's bar.
  static constexpr const char* kBarPrefab = "BracketCountBar";
  static constexpr std::int32_t kRivals = 19;
  static constexpr float kFirstBarY = -120;
  static constexpr float kBarStep = 150;

  std::int32_t lastRanking = 0;
  std::int32_t currentRanking = 0;
  BracketPlayerRecord playerRecord;
  std::vector<BracketPlayerRecord> otherPlayersRecords;
  std::string barTemplate = kBarPrefab;
  engine::Ref<BracketCountBar> playerRecordBar;
  engine::Ref<engine::RectTransform> barHolder;

  /// Each showing draws new rivals and lays the table out.
  void OnEnable() override;
  void RandomOtherPlayers();
  BracketPlayerRecord RandomOtherPlayer();
  void SetupLastRecord();

 private:
  std::vector<engine::Ref<engine::GameObject>> rivalBars_;
};

/// The popup laid out under `parent`, hidden.
PopupBracketCount& BuildPopupBracketCount(engine::Context& context, engine::Transform& parent);

}  // namespace game
