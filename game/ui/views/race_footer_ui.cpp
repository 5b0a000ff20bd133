/*
 * Drives a footer that shows either an invitation to join or the list of participants, while the
 * race itself answers through the virtual methods. On enabling, IEStart waits for the race to
 * load, picks the panel and fills the rows of a joined player, one a frame. Joining swaps the
 * panels, starts and saves the season, then lets IELoadRaceData bring the rows in one by one. Both
 * routines draw on listPlayerUI, which grows on demand; surplus rows are hidden, not removed.
 */
#include "game/ui/views/race_footer_ui.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_service.h"
#include "game/store/qa_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/views/space_mission_player_ui.h"

namespace game {
namespace {

constexpr float kRowGap = 0.4f;
constexpr float kFadeIn = 0.4f;
// Rows stand in two columns of five, under the title.
constexpr std::size_t kRowsPerColumn = 5;
// Two columns and the gap take 166 + 6 + 166 = 338 units, which fits the footer's width of 350.
constexpr float kRowWidth = 166;
constexpr float kColumnGap = 6;
constexpr float kRowSpacing = 2;
// The title along the panel's top, and the band it takes there.
constexpr engine::Vec2 kTitleSize{200, 20};
constexpr float kTitleInset = 4;
constexpr float kTitleBand = kTitleInset + kTitleSize.y;

}  // namespace

void RaceFooterUI::OnEnable() { StartRoutine(IEStart()); }

void RaceFooterUI::CloseAction() {
  if (QAManager* qa = QAManager::instance.get()) qa->CheckShowBanner();
}

// The front row is the player's, so a race that is no longer active still shows from 1 point on.
// Missing or empty rows count as no points.
bool RaceFooterUI::RaceShown() {
  const std::vector<SpaceMissionPlayerData>* rows = Rows();
  return RaceActive() || (rows && !rows->empty() && rows->front().rankPoint > 0);
}

// Grows the list until `index` exists: with 10 rows, asking for index 11 builds 10 and 11. The
// result is null when there is no cloneRow to build with, and the callers then stop filling.
SpaceMissionPlayerUI* RaceFooterUI::Row(std::size_t index) {
  while (listPlayerUI.size() <= index && cloneRow) listPlayerUI.push_back(&cloneRow(listPlayerUI.size()));
  return index < listPlayerUI.size() ? listPlayerUI[index].get() : nullptr;
}

// With 10 rows and a count of 8, rows 8 and 9 are switched off and stay in the list for a season
// that needs them. A count past the end changes nothing.
void RaceFooterUI::HideRowsFrom(std::size_t count) {
  for (std::size_t i = count; i < listPlayerUI.size(); ++i)
    if (listPlayerUI[i].exists()) listPlayerUI[i]->gameObject().SetActive(false);
}

engine::Routine RaceFooterUI::IEStart() {
  co_await engine::NextFrame{};
  co_await engine::WaitUntil{[this] { return RaceLoaded(); }};
  std::vector<SpaceMissionPlayerData>* rows = Rows();
  const bool shown = RaceShown();
  // Set for both answers, so a footer enabled again after its race has ended hides what it showed
  // before.
  if (infoOBj.exists()) infoOBj->SetActive(shown);
  if (!shown || !rows) co_return;
  ShowTitles();
  const bool joined = *SeasonStatus() != EventStatus::NotJoined;
  if (joiningOBj.exists()) joiningOBj->SetActive(!joined);
  if (runningObj.exists()) runningObj->gameObject().SetActive(joined);
  if (!joined) co_return;
  HideRowsFrom(rows->size());
  co_await engine::NextFrame{};
  // Rows() is asked anew on each pass: other code runs during the wait, and a pointer or size from
  // before it could be out of date.
  for (std::size_t i = 0; Rows() && i < Rows()->size(); ++i) {
    SpaceMissionPlayerUI* row = Row(i);
    if (!row) co_return;
    row->gameObject().SetActive(true);
    FillRow(*row, (*Rows())[i], false);
    // IELoadRaceData sets rows transparent before their animated entry; this path has no
    // animation, so it makes them opaque itself.
    if (row->group.exists()) row->group->alpha = 1;
    co_await engine::NextFrame{};
  }
}

void RaceFooterUI::JoinEventAction() {
  EventStatus* status = SeasonStatus();
  if (!status) return;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  if (joiningOBj.exists()) joiningOBj->SetActive(false);
  if (runningObj.exists()) {
    // Made transparent before it is activated, so the panel does not flash at full strength before
    // the fade.
    runningObj->alpha = 0;
    runningObj->gameObject().SetActive(true);
    FadeGroup(context(), *runningObj, 1, kFadeIn);
  }
  *status = EventStatus::InProgress;
  // The status is already InProgress here, and the rows are reset before RestartAndSave, so what
  // is saved is the season that has just begun.
  StartRace();
  RestartAndSave();
  StartRoutine(IELoadRaceData());
}

engine::Routine RaceFooterUI::IELoadRaceData() {
  co_await engine::NextFrame{};
  if (!Rows()) co_return;
  HideRowsFrom(Rows()->size());
  // Rows may still be active from the build or an earlier fill; clearing their alpha keeps them
  // unseen until their turn.
  for (auto& row : listPlayerUI)
    if (row.exists() && row->group.exists()) row->group->alpha = 0;
  co_await engine::NextFrame{};
  for (std::size_t i = 0; Rows() && i < Rows()->size(); ++i) {
    SpaceMissionPlayerUI* row = Row(i);
    if (!row) co_return;
    row->gameObject().SetActive(true);
    // Row may have built this one just now, after the loop above had cleared the others.
    if (row->group.exists()) row->group->alpha = 0;
    FillRow(*row, (*Rows())[i], true);
    // Staggers the entries: the first row starts at once, the fifth about 4 x 0.4 = 1.6 seconds
    // later.
    co_await engine::WaitSeconds{kRowGap};
  }
}

RaceFooterLook BuildRaceFooterLook(engine::Context& context, engine::Transform& root, RaceFooterUI& footer,
                                   std::string title, std::string invite, std::size_t rows) {
  RaceFooterLook look;
  engine::RectTransform& info = kit::AddStretched(context, "Info", root);
  footer.infoOBj = &info.gameObject();
  look.info = &info.transform();
  kit::AddBox(context, "Panel", info.transform(), kit::Sized(kRaceFooterSize), kit::palette::kPanel,
              kit::palette::kPanelEdge, 14);
  // The offset is -24 + 10 = -14, the middle of a 20-unit title that starts kTitleInset below the
  // top edge.
  look.title = &kit::AddLabel(context, "Title", info.transform(),
                              {{0.5f, 1}, {0, -kTitleBand + kTitleSize.y / 2}, kTitleSize}, std::move(title),
                              kit::type::kCaption, kit::palette::kInk);

  // Under the title: the invitation, Join at the foot.
  engine::RectTransform& joining = kit::AddStretched(context, "Joining", info.transform());
  const kit::Column invitation =
      kit::AsColumn(joining, {.padding = {0, 0, kTitleBand + 12, 8}, .size = kit::StackSize::Placed});
  footer.joiningOBj = &joining.gameObject();
  kit::AddLabel(context, "Invite", invitation, kit::Sized({320, 40}), std::move(invite), kit::type::kCaption,
                kit::palette::kInkSoft, false);
  kit::AddSpring(context, invitation);
  kit::ButtonDef join{.name = "Join", .label = "Join", .placement = kit::Sized({160, 44})};
  engine::Ref<RaceFooterUI> self = &footer;
  kit::AddButton(context, invitation, join).button->onClick.AddListener([self] {
    if (self) self->JoinEventAction();
  });

  engine::RectTransform& running = kit::AddStretched(context, "Running", info.transform());
  footer.runningObj = &running.gameObject().AddComponent<engine::CanvasGroup>();
  const kit::Row columns = kit::AsRow(running, {.spacing = kColumnGap,
                                                .padding = {0, 0, kTitleBand + 2, 0},
                                                .across = kit::Align::Start,
                                                .size = kit::StackSize::Placed});
  engine::Transform& left = kit::AddColumn(context, "Left", columns, {.spacing = kRowSpacing}).transform();
  engine::Transform& right = kit::AddColumn(context, "Right", columns, {.spacing = kRowSpacing}).transform();
  engine::Context* ctx = &context;
  // Kept on the footer after this call returns, so it captures the context by pointer and refers
  // to the column objects themselves; the context must outlive the footer. Indices 0 to 4 go left
  // and all later ones right, however many there are.
  footer.cloneRow = [ctx, &left, &right](std::size_t index) -> SpaceMissionPlayerUI& {
    return BuildSpaceMissionPlayerRow(*ctx, index < kRowsPerColumn ? left : right, kRowWidth);
  };
  for (std::size_t i = 0; i < rows; ++i) footer.listPlayerUI.push_back(&footer.cloneRow(i));
  // IEStart turns this on for a joined player, JoinEventAction for one who joins here.
  running.gameObject().SetActive(false);
  // Hidden until the race is known to show: a footer that waits takes no taps from what lies below.
  info.gameObject().SetActive(false);
  return look;
}

}  // namespace game
