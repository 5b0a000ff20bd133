/*
 * Lays out a hidden popup with a scrolling table that ranks the player among randomly drawn
 * rivals. Enabling the popup runs OnEnable, which draws new rivals and then sorts them together
 * with the player and places a bar for each. The player's bar is built once with the popup and
 * moved to its new place at each showing, while the rivals' bars are instantiated from the
 * registered prefab and destroyed at the next showing. rivalBars_ links the two steps: one fills
 * it and the other empties it.
 */
#include "game/server/popup_bracket_count.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/random.h"
#include "game/server/leaderboard_sprites.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr std::int32_t kTopPlaces = 3;
constexpr std::int32_t kMinCount = 10;
constexpr std::int32_t kMaxCount = 99;
constexpr std::int32_t kSkins = 15;
constexpr engine::Vec2 kBar{280, 130};
constexpr engine::Vec2 kPanel{320, 520};
constexpr engine::Vec2 kView{300, 420};

// Used both as the rivals' prefab builder and directly for the player's bar; `isPlayer` changes
// nothing but the background colour.
engine::GameObject& BuildBar(engine::Context& context, bool isPlayer) {
  engine::RectTransform& root = engine::CreateUiElement(context, "BracketCountBar", nullptr);
  root.SetSize(kBar);
  // Anchor and pivot are both at the top centre, so the anchored y set in SetupLastRecord is the
  // distance from the content's top to the bar's top.
  root.SetAnchors({0.5f, 1}, {0.5f, 1});
  root.SetPivot({0.5f, 1});
  kit::AddBox(context, "Back", root.transform(), kit::Sized(kBar),
              isPlayer ? kit::palette::kWoodLight : kit::palette::kInset, kit::palette::kPanelEdge, 12);
  auto& bar = root.gameObject().AddComponent<BracketCountBar>();
  engine::GameObject& top = kit::AddRect(context, "Top", root.transform(), {{0, 0.5f}, {36, 0}, {48, 48}}).gameObject();
  bar.topRankGO = &top;
  bar.topRankImg = &kit::AddImage(context, "Medal", top.transform(), kit::Sized({48, 48}), LeaderboardPlaceSprites()[1]);
  engine::GameObject& normal = kit::AddRect(context, "Normal", root.transform(), {{0, 0.5f}, {36, 0}, {48, 48}}).gameObject();
  bar.normalRankGO = &normal;
  bar.rankText = &kit::AddLabel(context, "Rank", normal.transform(), kit::Sized({48, 40}), "", kit::type::kHeading);
  // A new bar starts with the medal look; Setup swaps it for the numbered one from rank 3 on,
  // which reads "4".
  normal.SetActive(false);
  bar.countryName = &kit::AddLabel(context, "Country", root.transform(), {{0.5f, 0.5f}, {-10, 18}, {120, 30}},
                                   "", kit::type::kBody);
  bar.bracketText = &kit::AddLabel(context, "Count", root.transform(), {{1, 0.5f}, {-50, 0}, {70, 40}}, "",
                                   kit::type::kHeading);
  return root.gameObject();
}

}  // namespace

void BracketCountBar::Setup(std::int32_t rank, const BracketPlayerRecord& record) {
  if (engine::UiText* count = bracketText.get()) count->text = std::to_string(record.lastBracketCount);
  if (engine::UiText* country = countryName.get()) country->text = record.playerCountryCode;
  if (rank < kTopPlaces) return;
  if (engine::GameObject* top = topRankGO.get()) top->SetActive(false);
  if (engine::GameObject* normal = normalRankGO.get()) normal->SetActive(true);
  if (engine::UiText* text = rankText.get()) text->text = std::to_string(rank + 1);
}

void PopupBracketCount::OnEnable() {
  RandomOtherPlayers();
  SetupLastRecord();
}

BracketPlayerRecord PopupBracketCount::RandomOtherPlayer() {
  BracketPlayerRecord rival;
  rival.lastBracketCount = context().random().Range(kMinCount, kMaxCount + 1);
  rival.playerCountryCode = "VN";
  rival.skinId = context().random().Range(0, kSkins);
  return rival;
}

void PopupBracketCount::RandomOtherPlayers() {
  // A showing starts a new table: the rivals and bars of the last one go.
  otherPlayersRecords.clear();
  // The player's bar is not in this list, so it survives from one showing to the next.
  for (engine::Ref<engine::GameObject>& bar : rivalBars_)
    if (engine::GameObject* gone = bar.get()) context().Destroy(*gone);
  rivalBars_.clear();
  for (std::int32_t i = 0; i < kRivals; ++i) otherPlayersRecords.push_back(RandomOtherPlayer());
}

// Works on a copy, so otherPlayersRecords keeps its drawn order and playerRecord its flag. The
// player is appended last and the sort is stable, so a tie puts the player below the rivals with
// the same count. Run RandomOtherPlayers first: it removes the old bars, and without it a second
// call would lay another set over them.
void PopupBracketCount::SetupLastRecord() {
  std::vector<BracketPlayerRecord> table = otherPlayersRecords;
  table.push_back(playerRecord);
  table.back().isPlayer = true;
  std::stable_sort(table.begin(), table.end(), [](const BracketPlayerRecord& a, const BracketPlayerRecord& b) {
    return a.lastBracketCount < b.lastBracketCount;
  });
  engine::RectTransform* holder = barHolder.get();
  for (std::size_t i = 0; i < table.size(); ++i) {
    BracketCountBar* bar = nullptr;
    if (table[i].isPlayer) {
      bar = playerRecordBar.get();
    } else if (holder) {
      engine::GameObject& made = context().Instantiate(barTemplate, &holder->transform());
      rivalBars_.emplace_back(&made);
      bar = made.GetComponent<BracketCountBar>();
    }
    // A row without a bar is skipped but still takes its rank and its place in the table.
    if (!bar) continue;
    // Row i has its top at -(120 + 150 * i): row 0 at -120, row 1 at -270, row 19 at -2970. Bars
    // are 130 high, which leaves a gap of 20 between them.
    if (auto* rect = bar->gameObject().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -(-kFirstBarY + kBarStep * static_cast<float>(i))});
    bar->Setup(static_cast<std::int32_t>(i), table[i]);
  }
}

PopupBracketCount& BuildPopupBracketCount(engine::Context& context, engine::Transform& parent) {
  context.prefabs().Register(PopupBracketCount::kBarPrefab, [](engine::Context& c) -> engine::GameObject& {
    return BuildBar(c, false);
  });
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupBracketCount", "Bracket", kPanel);
  // The dimmer is added to the finished panel, so it has to be moved to the front of the child
  // order to lie behind the window's other parts.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::RectTransform& view = kit::AddRect(context, "View", frame.content->transform(), kit::Sized(kView));
  view.gameObject().AddComponent<engine::Mask>();
  engine::RectTransform& content = kit::AddRect(context, "Bars", view.transform(), {{0.5f, 1}, {0, 0}, {kView.x, 0}});
  content.SetPivot({0.5f, 1});
  // The height covers 20 rows, the rivals and the player: 120 + 150 * 20 = 3120. The last bar ends
  // at 2970 + 130 = 3100, so it can be scrolled fully into view.
  content.SetSize({kView.x, -PopupBracketCount::kFirstBarY + PopupBracketCount::kBarStep * (PopupBracketCount::kRivals + 1)});
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  scroll.content = &content;
  engine::GameObject& playerBar = BuildBar(context, true);
  playerBar.transform().SetParent(&content.transform(), false);
  auto& popup = frame.root->gameObject().AddComponent<PopupBracketCount>();
  popup.barHolder = &content;
  popup.playerRecordBar = playerBar.GetComponent<BracketCountBar>();
  popup.playerRecord.playerCountryCode = "YOU";
  // Closing just deactivates the popup, so showing it again runs OnEnable and draws a new table.
  frame.closeButton->onClick.AddListener([&popup] { popup.gameObject().SetActive(false); });
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
