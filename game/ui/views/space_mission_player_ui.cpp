#include "game/ui/views/space_mission_player_ui.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/sound_service.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/race_player_row.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr float kRowHeight = 22;

}  // namespace

void SpaceMissionPlayerUI::SetPlayerdata(SpaceMissionPlayerData& row, bool startAnim) {
  Fill(row, EventSpaceMissionManager::Exists() ? EventSpaceMissionManager::instance->FinishLine() : 0, startAnim);
}

void SpaceMissionPlayerUI::SetPlayerSkyRacedata(SpaceMissionPlayerData& row, bool startAnim) {
  Fill(row, SkyRaceManager::Exists() ? SkyRaceManager::instance->SkyRaceAssetData().numbLevel : 0, startAnim);
}

void SpaceMissionPlayerUI::Fill(SpaceMissionPlayerData& row, std::int32_t target, bool startAnim) {
  if (row.IsPlayer()) RefreshPlayerRowFromProfile(row);
  playerData = row;
  if (lblRank.exists()) lblRank->text = std::to_string(row.rank);
  if (lblName.exists()) lblName->text = row.name;
  if (lblProgress.exists()) lblProgress->text = fmt::format("{0}/{1}", row.rankPoint, target);
  if (imgRank.exists()) {
    imgRank->fill = row.rank == 1 ? kit::palette::kGold : kit::palette::kSteel;
    imgRank->rim = row.rank == 1 ? kit::palette::kGoldEdge : kit::palette::kSteelDark;
  }
  if (!startAnim) return;
  engine::Transform& tf = transform();
  tf.SetLocalScale({1.4f, 1.4f, 1});
  engine::Sequence pop = context().tweens().CreateSequence();
  pop.Append(engine::DOScale(tf, 0.95f, 0.3f))
      .AppendCallback([] {
        Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
      })
      .Append(engine::DOScale(tf, 1.05f, 0.1f))
      .Append(engine::DOScale(tf, 1.f, 0.05f));
  pop.SetTarget(tf);
  if (group.exists()) FadeGroup(context(), *group, 1, 0.5f);
}

void FadeGroup(engine::Context& context, engine::CanvasGroup& group, float to, float seconds) {
  engine::Ref<engine::CanvasGroup> fading = &group;
  context.tweens()
      .To<float>([fading, to] { return fading.exists() ? fading->alpha : to; },
                 [fading](float a) {
                   if (fading.exists()) fading->alpha = a;
                 },
                 to, seconds)
      .SetTarget(group.transform());
}

SpaceMissionPlayerUI& BuildSpaceMissionPlayerRow(engine::Context& context, engine::Transform& parent,
                                                 engine::Vec2 position, float width) {
  engine::RectTransform& rect = kit::AddRect(context, "Row", parent, {{0.5f, 0.5f}, position, {width, kRowHeight}});
  auto& row = rect.gameObject().AddComponent<SpaceMissionPlayerUI>();
  row.group = &rect.gameObject().AddComponent<engine::CanvasGroup>();
  kit::AddBox(context, "Back", rect.transform(), {{0.5f, 0.5f}, {0, 0}, {width, kRowHeight}}, kit::palette::kInset,
              kit::palette::kPanelEdge, 8);
  row.imgRank = &kit::AddBox(context, "Place", rect.transform(), {{0, 0.5f}, {12, 0}, {20, 18}}, kit::palette::kSteel,
                             kit::palette::kSteelDark, 6);
  row.lblRank = &kit::AddLabel(context, "Rank", row.imgRank->transform(), {{0.5f, 0.5f}, {0, 0}, {20, 18}}, "",
                               kit::type::kMinimum, kit::palette::kInk);
  row.lblName = &kit::AddLabel(context, "Name", rect.transform(), {{0, 0.5f}, {24 + (width - 80) / 2, 0}, {width - 80, 18}},
                               "", kit::type::kMinimum, kit::palette::kInk, false);
  // A name is the player's own text: shown as it is, never as markup.
  row.lblName->richText = false;
  row.lblProgress = &kit::AddLabel(context, "Progress", rect.transform(), {{1, 0.5f}, {-22, 0}, {40, 18}}, "",
                                   kit::type::kMinimum, kit::palette::kInkSoft);
  return row;
}

}  // namespace game
