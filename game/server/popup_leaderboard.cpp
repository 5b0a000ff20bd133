/*
 * Lays out the country leaderboard and fills it from the win records in GameManager.
 * BuildPopupLeaderboard makes the hidden popup and wires its parts; Init then adds the rows and,
 * when the player's country is among the records, fills the separate card. Neither of them shows
 * the popup's body, which is left to the caller. Close hides the body and keeps the rows for the
 * next opening.
 */
#include "game/server/popup_leaderboard.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/server/leader_board_item.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"

namespace game {
namespace {

// The list and the caption take 354 of the panel's 500 units of height; the rest is left for the
// heading, the player's card and the gaps.
constexpr engine::Vec2 kPanel{320, 500};
constexpr engine::Vec2 kList{296, 330};
constexpr engine::Vec2 kCaption{280, 24};

}  // namespace

void PopupLeaderboard::Init() {
  const GameManager* central = GameManager::instance.get();
  // A missing GameManager counts as having no records, so the note shows and the early return
  // below keeps the loop from using a null pointer.
  const bool noRecords = !central || central->countryRecordsWinScore.empty();
  if (engine::GameObject* note = emptyNote.get()) note->SetActive(noRecords);
  engine::RectTransform* rows = leaderboard.get();
  // Rows are built once: a later opening keeps them.
  if (!rows || rows->transform().childCount() > 0 || noRecords) return;
  const SaveData* data = DataManager::LiveData();
  // Binding to a const reference keeps the temporary string alive to the end of the method, so the
  // code can be used throughout the loop.
  const std::string& mine = data ? data->countryCode : std::string();
  for (std::size_t i = 0; i < central->countryRecordsWinScore.size(); ++i) {
    const CountryRecord& record = central->countryRecordsWinScore[i];
    // Places follow the order of the records, which is not sorted here: index 0 becomes place 1.
    const auto place = static_cast<std::int32_t>(i + 1);
    auto* row = context().Instantiate(LeaderBoardItem::kPrefab, &rows->transform()).GetComponent<LeaderBoardItem>();
    if (row) row->Init(place, record.countryCode, std::to_string(record.score), false);
    // The record's code only has to occur within the saved one: a saved "US-CA" would match a
    // record "US". The loop doesn't stop at a match, so with several the card shows the last.
    if (mine.find(record.countryCode) != std::string::npos) SetupPlayerLeaderCard(place, record);
  }
}

void PopupLeaderboard::SetupPlayerLeaderCard(std::int32_t index, const CountryRecord& data) {
  if (LeaderBoardItem* card = playerLeaderCard.get()) {
    card->gameObject().SetActive(true);
    card->Init(index, data.countryCode, std::to_string(data.score), false);
  }
}

void PopupLeaderboard::Close() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  if (engine::GameObject* body = popupGO.get()) body->SetActive(false);
}

PopupLeaderboard& BuildPopupLeaderboard(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupLeaderboard", "Countries", kPanel);
  // As first sibling the dimmer is drawn behind the rest of the panel.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupLeaderboard>();
  popup.popupGO = &frame.root->gameObject();
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 12, 12}});
  kit::AddLabel(context, "Caption", content, kit::Sized(kCaption), "Wins by country", kit::type::kCaption,
                kit::palette::kInkSoft);
  const kit::ScrollList list = kit::AddScrollList(context, "List", content, kit::Sized(kList), {6, 6, 6, 6}, 6);
  popup.leaderboard = list.content;
  // The note hangs under the scroll view and not under the rows' parent. Init takes any child of
  // that parent as a sign that the rows exist, so a note placed there would keep them from being
  // built.
  popup.emptyNote = &kit::AddLabel(context, "Empty", list.scroll->transform(), kit::Sized({260, 60}),
                                   "No country standings yet", kit::type::kBody, kit::palette::kInkSoft)
                         .gameObject();
  LeaderBoardItem& card = AddLeaderCard(context, content, true);
  popup.playerLeaderCard = &card;
  // The card stays hidden until SetupPlayerLeaderCard gets a record, so a player whose country has
  // none sees no empty card.
  card.gameObject().SetActive(false);
  frame.closeButton->onClick.AddListener([&popup] { popup.Close(); });
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
