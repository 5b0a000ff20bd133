/*
 * Builds a treasure's track popup once, hidden, and refills it from the save whenever it is
 * enabled. BuildPopupTreasureTrack creates the two frames, the bar and one point per level, and
 * leaves references to them on the popup component. OnEnable then picks the frame, fills the bar,
 * marks the current level, sets the points and restarts the clock. The scroll waits one frame,
 * since it needs sizes that layout produces. The points and their markers are kept in level order,
 * so an index means the same level in both lists.
 */
#include "game/ui/treasures/popup_treasure_track.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_scroll_list.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/pass_reward_look.h"
#include "game/ui/treasures/treasure_time.h"

#if NEMBRIX_MARKETING_BUILD
#include "engine/ui/input_field.h"
#include "game/store/ads_manager.h"
#include "game/tools/cheat/treasure_cheat.h"
#endif

namespace game {
namespace {

namespace p = kit::palette;

constexpr engine::Vec2 kPanelSize{330, 560};
constexpr engine::Vec2 kPointSize{280, 60};
// Serves both as the list's spacing and as part of pointStride; if the two differed, the scroll
// would drift further off with each level.
constexpr float kPointGap = 6;
constexpr engine::Vec2 kBarSize{260, 22};
constexpr engine::Vec2 kButtonSize{180, 56};

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

}  // namespace

// Switches between two looks that share the same spots, so exactly one of each pair may be
// visible. The index is 0-based and the label 1-based: index 4 reads "5". The current-level marker
// is not touched here; OnEnable drives it through obj_phanQua.
void ZidudTreasurePoint::Show(std::int32_t index, bool done) {
  const std::string number = std::to_string(index + 1);
  for (const auto& label : {txt_index, txt_indexDone})
    if (label) label->text = number;
  kit::SetShown(obj_done, done);
  kit::SetShown(obj_lock, !done);
  kit::SetShown(obj_pointDone, done);
  kit::SetShown(obj_pointNotDone, !done);
  if (txt_indexDone) txt_indexDone->gameObject().SetActive(done);
  if (txt_index) txt_index->gameObject().SetActive(!done);
  // A level taken no longer shows what it gave.
  if (img_reward) img_reward->gameObject().SetActive(!done);
  if (txt_reward) txt_reward->gameObject().SetActive(!done);
}

void PopupTreasureTrack::OnEnable() {
#if NEMBRIX_MARKETING_BUILD
  if (cheatZidud) {
    cheatZidud->SetText("");
    cheatZidud->transform().parent()->gameObject().SetActive(AdsManager::IsMarketingBuild());
  }
#endif
  SaveData* data = DataManager::LiveData();
  BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  if (!data || !treasures) return;
  // Read before MarkStarted runs below, so this showing still sees the track as not started and
  // opens on the start frame.
  const TreasureTrack track = BigEventTreasureManager::Track(*data, kind_);
  const std::vector<std::int32_t>& targets = treasures->Targets(kind_);
  const auto n = static_cast<std::int32_t>(targets.size());
  kit::SetShown(obj_startFrame, !track.started);
  kit::SetShown(obj_trackFrame, track.started);
  // A level equal to the number of targets means complete. The index is then held on the last
  // target and the score replaced by it: with 10 targets and level 10, the bar uses targets[9] and
  // reads full.
  const bool complete = track.level >= n;
  const std::int32_t current = std::clamp(track.level, 0, n - 1);
  const std::int32_t target = targets[static_cast<std::size_t>(current)];
  const std::int32_t score = complete ? target : track.score;
  // A target of zero counts as full instead of dividing by it, and a score above the target stops
  // the bar at 1. A score of 30 toward 120 fills 0.25.
  if (img_progress) img_progress->fillAmount = target > 0 ? std::min(1.f, static_cast<float>(score) / static_cast<float>(target)) : 1.f;
  if (txt_progress) txt_progress->text = std::to_string(score) + "/" + std::to_string(target);
  // A complete track has no reward left to mark.
  for (std::size_t i = 0; i < obj_phanQua.size(); ++i)
    kit::SetShown(obj_phanQua[i], !complete && static_cast<std::int32_t>(i) == current);
  // The list lays itself out first; the scroll follows a frame later.
  StartRoutine(ScrollAfterLayout());
  // Opening the popup starts the treasure, not pressing the start button, so this must come after
  // the frames were chosen.
  treasures->MarkStarted(kind_);
  SetUpPoints();
  // The clock reads the manager once a showing, then counts down itself.
  StopRoutine(clock_);
  clock_ = StartRoutine(RunTreasureTime(txtTime, 1, treasures->TimeLeft(kind_)));
}

// Levels below the saved one are done, the rest locked: at level 3, points 0 to 2 are done. The
// current level is locked too and stands out just by its marker.
void PopupTreasureTrack::SetUpPoints() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const std::int32_t level = kind_ == TreasureKind::Zidud ? data->zidudTreasureLevel : data->specialTreasureLevel;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (ZidudTreasurePoint* point = points[i].get()) point->Show(static_cast<std::int32_t>(i), static_cast<std::int32_t>(i) < level);
}

// Offsets the content by whole points and clamps to the list's ends. With 10 points of stride 66
// and a viewport 380 high, the furthest offset is 660 - 380 = 280: level 0 gives -66 and stays at
// 0, level 3 gives 132, level 9 gives 528 and stops at 280.
void PopupTreasureTrack::ScrollToTargetItem() {
  const SaveData* data = DataManager::LiveData();
  engine::RectTransform* rect = content.get();
  if (!data || !rect) return;
  const std::int32_t level = kind_ == TreasureKind::Zidud ? data->zidudTreasureLevel : data->specialTreasureLevel;
  const float visible = viewport ? viewport->rect().size().y : 0;
  // Zero when the points fit in the viewport, which keeps a short list from scrolling.
  const float most = std::max(0.f, static_cast<float>(points.size()) * pointStride - visible);
  // One level above the current one stays in view.
  rect->SetAnchoredPosition({0, std::clamp(static_cast<float>(level - 1) * pointStride, 0.f, most)});
}

engine::Routine PopupTreasureTrack::ScrollAfterLayout() {
  co_await engine::NextFrame{};
  ScrollToTargetItem();
}

// Swaps the frames without writing to the save, because OnEnable has already marked the treasure
// as started.
void PopupTreasureTrack::Btn_start() {
  kit::SetShown(obj_startFrame, false);
  kit::SetShown(obj_trackFrame, true);
  Click();
}

void PopupTreasureTrack::Btn_close() {
  gameObject().SetActive(false);
  Click();
#if NEMBRIX_MARKETING_BUILD
  // Taken at closing, so a typed score appears at the next opening, when OnEnable reads the save
  // again.
  if (AdsManager::IsMarketingBuild()) TakeCheatScore();
#endif
}

namespace {

// Creates both looks of a level on top of each other, done and not done, and leaves the choice to
// Show. Until Show has run, the two are visible together.
ZidudTreasurePoint& AddPoint(engine::Context& context, engine::Transform& list, std::int32_t index,
                             const std::vector<RewardPassData>& rewards) {
  engine::RectTransform& item = kit::AddRect(context, "Point" + std::to_string(index), list, kit::Sized(kPointSize));
  kit::RoundedBox& body = kit::AddBox(context, "Body", item.transform(), kit::Sized(kPointSize), p::kInset, p::kPanelEdge, 12);
  auto& point = item.gameObject().AddComponent<ZidudTreasurePoint>();
  engine::Transform& t = body.transform();
  const std::string number = std::to_string(index + 1);
  kit::RoundedBox& notDone = kit::AddBox(context, "NotDone", t, {{0, 0.5f}, {30, 0}, {44, 44}}, p::kSteel, p::kSteelDark, 22);
  point.obj_pointNotDone = &notDone.gameObject();
  point.txt_index = &kit::AddLabel(context, "Index", notDone.transform(), kit::Sized({40, 30}), number, kit::type::kBody, p::kTextLight);
  kit::RoundedBox& done = kit::AddBox(context, "Done", t, {{0, 0.5f}, {30, 0}, {44, 44}}, p::kGreen, p::kPrimaryEdge, 22);
  point.obj_pointDone = &done.gameObject();
  point.txt_indexDone = &kit::AddLabel(context, "Index", done.transform(), kit::Sized({40, 30}), number, kit::type::kBody, p::kTextLight);
  // The current level's marker: a gold tile behind its reward.
  kit::RoundedBox& marker = kit::AddBox(context, "Current", t, {{0.5f, 0.5f}, {-20, 0}, {52, 52}}, p::kGold, p::kGoldEdge, 10);
  point.obj_current = &marker.gameObject();
  // A point has room for one reward: the first gives the icon and label, and the others are just
  // counted. Three rewards add " +2" to the label; an empty list falls back to a default reward.
  const RewardPassData shown = rewards.empty() ? RewardPassData{} : rewards.front();
  // Added after the marker at the same offset, so that the icon draws over the gold tile.
  point.img_reward = &kit::AddImage(context, "Reward", t, {{0.5f, 0.5f}, {-20, 0}, {42, 42}},
                                    kit::IconSprite(PassRewardIcon(shown.RewardPass)));
  std::string amount = PassCellLabel(shown);
  if (rewards.size() > 1) amount += " +" + std::to_string(rewards.size() - 1);
  point.txt_reward = &kit::AddLabel(context, "Amount", t, {{0.5f, 0.5f}, {46, 0}, {84, 30}}, amount, kit::type::kCaption);
  point.obj_lock = &kit::AddImage(context, "Lock", t, {{1, 0.5f}, {-30, 0}, {30, 30}}, kit::IconSprite(kit::IconKind::Chest))
                        .gameObject();
  point.obj_done = &kit::AddLabel(context, "Tick", t, {{1, 0.5f}, {-30, 0}, {40, 30}}, "OK", kit::type::kBody, p::kGreen)
                        .gameObject();
  return point;
}

}  // namespace

PopupTreasureTrack& BuildPopupTreasureTrack(engine::Context& context, engine::Transform& parent, TreasureKind kind) {
  const bool zidud = kind == TreasureKind::Zidud;
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, zidud ? "PopupZidudTreasure" : "PopupSpecialTreasure",
                                             kit::Term(context, zidud ? "screw_treasure" : "rainbow_treasure"), kPanelSize);
  // Moved to the front of the sibling order so that it draws behind the panel instead of covering
  // it.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  // The two branches create different classes; the cast gives the conditional one common base
  // type.
  PopupTreasureTrack& popup = zidud ? static_cast<PopupTreasureTrack&>(root.AddComponent<PopupZidudTreasure>())
                                    : root.AddComponent<PopupSpecialTreasure>();
  // The button listeners keep this reference and test it, so a click that arrives after the popup
  // is gone does nothing.
  engine::Ref<PopupTreasureTrack> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 8, 12}, .size = kit::StackSize::Placed});
  popup.txtTime = &kit::AddLabel(context, "Time", content, kit::Sized({200, 26}), "", kit::type::kBody);

  // The start frame: what the treasure is, and its start.
  const kit::Column start = kit::AddColumn(context, "StartFrame", content, {.spacing = 14});
  popup.obj_startFrame = &start.rect().gameObject();
  kit::AddImage(context, "Chest", start, kit::Sized({140, 140}), kit::IconSprite(kit::IconKind::Chest));
  kit::AddLabel(context, "About", start, kit::Sized({280, 90}),
                kit::Term(context, zidud ? "screw_treasure_about" : "rainbow_treasure_about"), kit::type::kBody);
  kit::KitButton go = kit::AddButton(
      context, start, {"Start", kit::Term(context, "start"), kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  go.button->onClick.AddListener([owner] { if (owner) owner->Btn_start(); });

  // The track frame: the bar toward the current target over the list of levels.
  const kit::Column track = kit::AddColumn(context, "TrackFrame", content, {.spacing = 8});
  popup.obj_trackFrame = &track.rect().gameObject();
  kit::RoundedBox& bar = kit::AddBox(context, "Bar", track, kit::Sized(kBarSize), p::kSecondaryEdge, p::kSecondaryEdge, 8);
  // Four units smaller than the bar both ways, which leaves a rim of 2 on each side.
  engine::UiImage& fill = kit::AddImage(context, "Fill", bar.transform(), kit::Sized(kBarSize - engine::Vec2{4, 4}), "");
  fill.color = p::kGold;
  fill.type = engine::ImageType::kFilled;
  fill.fillAmount = 0;
  popup.img_progress = &fill;
  popup.txt_progress = &kit::AddLabel(context, "Progress", bar.transform(), kit::Sized(kBarSize), "", kit::type::kCaption, p::kTextLight);
  kit::ScrollList list = kit::AddScrollList(context, "Track", track, kit::Sized({300, 380}), {8, 8, 8, 8}, kPointGap);
  popup.content = list.content;
  popup.viewport = list.scroll->viewport;
  popup.pointStride = kPointSize.y + kPointGap;
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  // Without a manager the default table supplies the rewards, so the popup can still be built.
  const std::vector<BigEventTreasureData>& datas = treasures ? treasures->Datas(kind) : DefaultTreasureDatas(kind);
  // The rules set the number of points, not the reward table. A level past the table's end gets
  // the empty list; being static, that list can be passed by reference like the real ones.
  for (std::int32_t i = 0; i < RulesOf(kind).levels; ++i) {
    static const std::vector<RewardPassData> kNone;
    ZidudTreasurePoint& point =
        AddPoint(context, list.content->transform(), i, static_cast<std::size_t>(i) < datas.size() ? datas[static_cast<std::size_t>(i)].rewards : kNone);
    // Both lists grow together, which keeps entry i on level i for SetUpPoints and for the marker
    // loop in OnEnable.
    popup.points.push_back(&point);
    popup.obj_phanQua.push_back(point.obj_current);
  }
#if NEMBRIX_MARKETING_BUILD
  PlaceTreasureCheat(context, root.transform(), popup);
#endif
  // Hidden last, so that activating the root later goes through OnEnable with the references in
  // place.
  root.SetActive(false);
  return popup;
}

}  // namespace game
