/*
 * Draws a ranking of countries as a scrolling list with a banner, the player's rank and two scroll
 * buttons. BuildLeaderBoardBG registers the row prefab and builds the empty panel;
 * LeaderBoardBG::Init then reads the save data, makes a row for each shown record and fills it
 * through LeaderBoardBgItem::Init. When it meets the player's country it stores the place in the
 * save data and may keep that row as `target`. ScrollToPlayerBoard and OnScroll do nothing without
 * a `target`.
 */
#include "game/server/leader_board_bg.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/save_data.h"
#include "game/server/leaderboard_sprites.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/localize.h"
#include "game/ui/text_formatters.h"

namespace game {
namespace {

constexpr float kScrollSeconds = 0.5f;
// Near the top, the scroll reports its position to the log.
constexpr float kNearTop = 0.98f;
constexpr engine::Vec2 kRow{300, 58};
constexpr engine::Vec2 kBadge{28, 28};
constexpr engine::Vec2 kPlace{44, 20};
constexpr engine::Vec2 kName{176, 24};
constexpr engine::Vec2 kIcons{176, 12};
// With no spacing, 19 icons take 171 of the 176 in kIcons; a 20th would need 180.
constexpr engine::Vec2 kIcon{9, 9};
constexpr engine::Vec2 kScore{48, 24};

std::string PlaceText(std::int32_t stt) {
  switch (stt) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return std::to_string(stt) + "th";
  }
}

// Builds one row with empty texts and no icons. Its parts are stored in the item's fields, since
// LeaderBoardBgItem::Init reaches them only through these.
engine::GameObject& BuildRow(engine::Context& context) {
  engine::RectTransform& root = engine::CreateUiElement(context, "LeaderBoardBgItem", nullptr);
  root.SetSize(kRow);
  const kit::Row row = kit::AsRow(root, {.spacing = 6, .padding = {8, 8, 0, 0}, .size = kit::StackSize::Placed});
  kit::Free(kit::AddBox(context, "Back", row, kit::Sized(kRow), kit::palette::kInset, kit::palette::kPanelEdge, 10));
  auto& item = root.gameObject().AddComponent<LeaderBoardBgItem>();
  item.sprSankhaus = LeaderboardPlaceSprites();
  item.obj = std::string(kit::IconSprite(kit::IconKind::Star));
  const kit::Column place = kit::AddColumn(context, "Place", row, {.spacing = 0});
  item.imgSankhau = &kit::AddImage(context, "Badge", place, kit::Sized(kBadge), "");
  // Only the first three places wear a medal.
  item.imgSankhau->SetEnabled(false);
  item.txtSTT = &kit::AddLabel(context, "Stt", place, kit::Sized(kPlace), "", kit::type::kCaption);
  const kit::Column middle = kit::AddColumn(context, "Country", row, {.spacing = 2, .across = kit::Align::Start});
  item.txtCountryCode = &kit::AddLabel(context, "Name", middle, kit::Sized(kName), "", kit::type::kBody);
  item.transContainer = &kit::AddRow(context, "Icons", middle, {.spacing = 0, .size = kit::StackSize::Placed,
                                                                 .placement = kit::Sized(kIcons)})
                             .rect();
  kit::AddSpring(context, row);
  item.txtScore = &kit::AddLabel(context, "Score", row, kit::Sized(kScore), "", kit::type::kBody);
  return root.gameObject();
}

}  // namespace

// Fills a fresh row, once: texts are overwritten, but icons are added to those already there. Each
// part is tested for null, so a row lacking one still shows the rest.
void LeaderBoardBgItem::Init(std::int32_t newScore, const std::string& countryCode, std::int32_t stt) {
  std::string placeText = std::to_string(stt) + "th";
  if (stt >= 1 && stt <= 3) {
    // Sprites are indexed by the place itself, not by place minus one: third place reads index 3
    // and needs at least four entries. With fewer, the badge is left alone and the text still
    // shows.
    if (engine::UiImage* badge = imgSankhau.get(); badge && static_cast<std::size_t>(stt) < sprSankhaus.size()) {
      badge->sprite = sprSankhaus[static_cast<std::size_t>(stt)];
      badge->SetEnabled(true);
    }
    placeText = PlaceText(stt);
  }
  if (engine::UiText* place = txtSTT.get()) place->text = placeText;
  if (engine::UiText* name = txtCountryCode.get()) {
    const GameConfig* config = GameConfig::instance.get();
    // Without a config, `found` is an empty iterator that must not be compared, so the next line
    // tests `config` first. An unknown code gives an empty name.
    const auto found = config ? config->countryData.find(countryCode) : decltype(config->countryData)::const_iterator{};
    name->text = config && found != config->countryData.end() ? found->second : std::string();
  }
  score = newScore;
  if (engine::UiText* total = txtScore.get()) total->text = std::to_string(newScore);
  engine::RectTransform* icons = transContainer.get();
  if (!icons) return;
  // A score of zero or less adds no icon; a large one stops at kMaxIcons while txtScore shows the
  // full number.
  for (std::int32_t i = 0; i < std::min(newScore, kMaxIcons); ++i)
    kit::AddImage(context(), "Icon", icons->transform(), kit::Sized(kIcon), obj);
}

std::string LeaderBoardBG::BannerText(std::int32_t totalUser, std::int32_t totalWinCount) {
  // 2500000 users read as 2.50 million, while the win count is printed whole.
  return fmt::format("Nembrix has over {:.2f} million players, and an awesome {} have conquered Level 5.",
                     static_cast<float>(totalUser) / 1000000.f, totalWinCount);
}

// Needs the panel's fields set, as BuildLeaderBoardBG does. With no live data or no country
// records it returns at once and the texts stay as built. Rows are appended to what the container
// holds, so run it once per panel.
void LeaderBoardBG::Init() {
  SaveData* data = DataManager::LiveData();
  if (!data || data->countryRecordsScore.empty()) return;
  if (data->userRank == -1) {
    if (engine::UiText* rank = txtMyRank.get()) rank->text.clear();
  } else if (UserRankTextFormatter* rank = myRankLocalize.get()) {
    rank->UpdateLocalizedTextManual();
  }
  if (engine::UiText* banner = txtTextBanner.get()) banner->text = BannerText(data->totalUser, data->totalWinCount);
  engine::RectTransform* rows = transContainer.get();
  if (!rows) return;
  // Fewer records than rows: only the records there are.
  const auto shown = std::min<std::size_t>(static_cast<std::size_t>(std::max(numOfBoard, 0)),
                                           data->countryRecordsScore.size());
  // A negative numOfBoard was raised to 0 before the cast above, which would otherwise give a huge
  // count. With 10 rows allowed and 4 records, 4 rows are made.
  for (std::size_t i = 0; i < shown; ++i) {
    const CountryRecord& record = data->countryRecordsScore[i];
    // Nothing here sorts: the order of the records is the ranking, and index 0 is place 1.
    const auto place = static_cast<std::int32_t>(i + 1);
    engine::GameObject& row = context().Instantiate(leaderBoardBGItem, &rows->transform());
    if (auto* item = row.GetComponent<LeaderBoardBgItem>()) item->Init(record.score, record.countryCode, place);
    if (record.countryCode != data->countryCode) continue;
    // This changes the live save data in memory: the player's country at index 4 gives a userRank
    // of 5.
    data->userRank = place;
    if (place < numOfBoard) target = row.GetComponent<engine::RectTransform>();
  }
}

void LeaderBoardBG::SetFloat(float value) {
  if (engine::ScrollRect* scroll = myScrollRect.get()) scroll->SetVerticalNormalizedPosition(value);
}

// Eases from the current position to 1, the top of the vertical range. The callback captures
// `this`, so it must not run after the view is gone; the tween names the view as its target.
void LeaderBoardBG::ScroolToTop() {
  engine::ScrollRect* scroll = myScrollRect.get();
  if (!scroll) return;
  context().tweens().Float(scroll->verticalNormalizedPosition(), 1, kScrollSeconds, [this](float value) {
    SetFloat(value);
  }).SetTarget(*this);
}

void LeaderBoardBG::ScrollToPlayerBoard() {
  engine::ScrollRect* scroll = myScrollRect.get();
  engine::RectTransform* content = contentPanel.get();
  engine::RectTransform* row = target.get();
  if (!scroll || !content || !row) return;
  const engine::Transform& view = scroll->transform();
  const engine::Vec3 contentAt = content->transform().position();
  const engine::Vec3 rowAt = row->transform().position();
  // Both points are put into the scroll view's space, so their difference does not depend on where
  // the panel sits on screen. The row moves along with the content, so the current scroll offset
  // does not change it either.
  const engine::Vec2 c = view.InverseTransformPoint({contentAt.x, contentAt.y});
  const engine::Vec2 t = view.InverseTransformPoint({rowAt.x, rowAt.y});
  const engine::Vec2 from = content->anchoredPosition();
  // Content at y 100 and the row at y -200 give 300 plus deltaUp. Keeping x makes the move purely
  // vertical.
  const engine::Vec2 to{from.x, c.y - t.y + deltaUp};
  // A Ref instead of the raw pointer, so that each step can test whether the content still exists.
  engine::Ref<engine::RectTransform> moving = content;
  context().tweens().Float(0, 1, kScrollSeconds, [moving, from, to](float k) {
    if (moving) moving->SetAnchoredPosition(from + (to - from) * k);
  }).SetTarget(*this);
}

// Moves and changes nothing. `position` is just logged, while the test reads the scroll rect's own
// value.
void LeaderBoardBG::OnScroll(engine::Vec2 position) {
  const SaveData* data = DataManager::LiveData();
  engine::ScrollRect* scroll = myScrollRect.get();
  if (!target || !scroll || !data) return;
  const float vertical = scroll->verticalNormalizedPosition();
  if (vertical > kNearTop && data->userRank < numOfBoard - 1)
    engine::log::Debug("m:{},{} rect:{}", position.x, position.y, vertical);
}

void RegisterLeaderBoardBgItem(engine::Prefabs& prefabs) { prefabs.Register(LeaderBoardBgItem::kPrefab, BuildRow); }

LeaderBoardBG& BuildLeaderBoardBG(engine::Context& context, engine::Transform& parent, engine::Vec2 size) {
  RegisterLeaderBoardBgItem(context.prefabs());
  engine::RectTransform& root = kit::AddRect(context, "LeaderBoardBG", parent, kit::Sized(size));
  const kit::Column column = kit::AsColumn(root, {.spacing = 8, .padding = {8, 8, 10, 10}, .size = kit::StackSize::Placed});
  kit::Free(kit::AddBox(context, "Back", column, kit::Sized(size), kit::palette::kPanel, kit::palette::kPanelEdge));
  auto& view = root.gameObject().AddComponent<LeaderBoardBG>();
  view.txtTextBanner = &kit::AddLabel(context, "Banner", column, kit::Sized({size.x - 24, 64}),
                                      "Nembrix has millions of players", kit::type::kBody);
  engine::UiText& rank = kit::AddLabel(context, "MyRank", column, kit::Sized({size.x - 24, 26}), "", kit::type::kBody,
                                       kit::palette::kInkSoft);
  view.txtMyRank = &rank;
  rank.gameObject().AddComponent<Localize>().SetTerm("leaderboard_my_rank");
  auto& formatter = rank.gameObject().AddComponent<UserRankTextFormatter>();
  view.myRankLocalize = &formatter;
  // What is left for the list after the banner (64), the rank line (26), room for the buttons
  // (56), four spacings of 8 and two paddings of 10: a height of 600 leaves 402. A panel 198 high
  // or less leaves nothing.
  const float listHeight = size.y - 64 - 26 - 56 - 4 * 8 - 20;
  const kit::ScrollList list =
      kit::AddScrollList(context, "List", column, kit::Sized({size.x - 16, listHeight}), {6, 6, 6, 6}, 6);
  view.myScrollRect = list.scroll;
  // One object serves both fields, so the rows Init adds are children of the content that
  // ScrollToPlayerBoard moves.
  view.contentPanel = list.content;
  view.transContainer = list.content;
  const kit::Row buttons = kit::AddRow(context, "Buttons", column, {.spacing = 10});
  constexpr engine::Vec2 kButton{130, 48};
  kit::KitButton top = kit::AddButton(
      context, buttons, {"Top", "Top", kit::ButtonStyle::Secondary, kit::ButtonBadge::None, 0, kit::Sized(kButton)});
  // `view` refers to the component, not to a local object, so the capture stays valid after this
  // function returns, for as long as the component lives.
  top.button->onClick.AddListener([&view] { view.ScroolToTop(); });
  view.btScrollToTop = top.button;
  kit::KitButton me = kit::AddButton(
      context, buttons, {"Me", "My country", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButton)});
  me.button->onClick.AddListener([&view] { view.ScrollToPlayerBoard(); });
  view.btScrollToME = me.button;
  return view;
}

}  // namespace game
