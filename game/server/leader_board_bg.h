#pragma once
// The country leaderboard's scrolling banner view: how many players the game
// has and how many passed level 5, the top countries as rows with their
// places and score icons, the player's rank, and buttons that scroll to the
// top or to the player's country.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class UserRankTextFormatter;

/// One country's row of the banner view.
class LeaderBoardBgItem final : public engine::Component {
 public:
  /// The prefab of a row.
  static constexpr const char* kPrefab = "LeaderBoardBgItem";
  /// More wins than this show as this many icons.
  static constexpr std::int32_t kMaxIcons = 19;

  std::int32_t score = 3;
  /// The score icons' parent.
  engine::Ref<engine::RectTransform> transContainer;
  /// The score icon's sprite.
  std::string obj;
  engine::Ref<engine::UiText> txtCountryCode;
  engine::Ref<engine::UiText> txtScore;
  /// The place.
  engine::Ref<engine::UiText> txtSTT;
  /// The place badge.
  engine::Ref<engine::UiImage> imgSankhau;
  /// Badge sprites indexed by place; entries 1 to 3 are used.
  std::vector<std::string> sprSankhaus;

  void Init(std::int32_t score, const std::string& countryCode, std::int32_t stt);
};

class LeaderBoardBG final : public engine::Component {
 public:
  /// The rows' parent.
  engine::Ref<engine::RectTransform> transContainer;
  /// The row prefab.
  std::string leaderBoardBGItem = LeaderBoardBgItem::kPrefab;
  engine::Ref<engine::UiText> txtTextBanner;
  engine::Ref<engine::UiText> txtMyRank;
  engine::Ref<UserRankTextFormatter> myRankLocalize;
  engine::Ref<engine::ScrollRect> myScrollRect;
  engine::Ref<engine::RectTransform> contentPanel;
  /// The player's row, when it is shown.
  engine::Ref<engine::RectTransform> target;
  /// Rows shown.
  std::int32_t numOfBoard = 10;
  /// Offset of the scroll to the player's row.
  float deltaUp = 0;
  engine::Ref<engine::Button> btScrollToTop;
  engine::Ref<engine::Button> btScrollToME;

  void Start() override { Init(); }
  /// Banner, rank label and rows from the saved country records.
  void Init();
  void ScroolToTop();
  void ScrollToPlayerBoard();
  /// The scroll view's vertical position (0 bottom, 1 top).
  void SetFloat(float value);
  /// The scroll view moved: a diagnostic line near the top.
  void OnScroll(engine::Vec2 position);

  /// The banner's text for these totals.
  static std::string BannerText(std::int32_t totalUser, std::int32_t totalWinCount);
};

/// Registers the row prefab.
void RegisterLeaderBoardBgItem(engine::Prefabs& prefabs);
/// The banner view laid out under `parent` at `size`, centred.
LeaderBoardBG& BuildLeaderBoardBG(engine::Context& context, engine::Transform& parent, engine::Vec2 size);

}  // namespace game
