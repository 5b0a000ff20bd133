/*
 * Builds and fills one participant's row, shared by two races that differ only in where the target
 * comes from. Each public setter looks up its own race's target and passes it to Fill, which
 * copies the data, writes the labels, colours the badge and, if asked, plays the entrance. The
 * builder lays the parts out from left to right and stores references to them; Fill checks each
 * one, so a row that lacks some parts still works.
 */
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
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"

namespace game {
namespace {

constexpr float kRowHeight = 22;
constexpr engine::Vec2 kPlaceSize{20, 18};
constexpr float kTextHeight = 18;

}  // namespace

void SpaceMissionPlayerUI::SetPlayerdata(SpaceMissionPlayerData& row, bool startAnim) {
  // Without a manager the target falls back to 0, so 3 wins read "3/0".
  Fill(row, EventSpaceMissionManager::Exists() ? EventSpaceMissionManager::instance->FinishLine() : 0, startAnim);
}

void SpaceMissionPlayerUI::SetPlayerSkyRacedata(SpaceMissionPlayerData& row, bool startAnim) {
  Fill(row, SkyRaceManager::Exists() ? SkyRaceManager::instance->SkyRaceAssetData().numbLevel : 0, startAnim);
}

void SpaceMissionPlayerUI::Fill(SpaceMissionPlayerData& row, std::int32_t target, bool startAnim) {
  // The player's own row is refreshed before anything is read from it, so that the stored copy and
  // the labels below show the current profile. Rows of other participants are shown as passed in.
  if (row.IsPlayer()) RefreshPlayerRowFromProfile(row);
  playerData = row;
  if (lblRank.exists()) lblRank->text = std::to_string(row.rank);
  if (lblName.exists()) lblName->text = row.name;
  if (lblProgress.exists()) lblProgress->text = fmt::format("{0}/{1}", row.rankPoint, target);
  if (imgRank.exists()) {
    // Only rank 1 gets gold. Both colours are set on every fill, so a row reused for another rank
    // does not keep the old badge.
    imgRank->fill = row.rank == 1 ? kit::palette::kGold : kit::palette::kSteel;
    imgRank->rim = row.rank == 1 ? kit::palette::kGoldEdge : kit::palette::kSteelDark;
  }
  if (!startAnim) return;
  engine::Transform& tf = transform();
  // The row jumps to 1.4 times its size, shrinks past normal to 0.95, where the click sounds,
  // swells to 1.05 and settles at 1: 0.3 + 0.1 + 0.05 = 0.45 s in all.
  tf.SetLocalScale({1.4f, 1.4f, 1});
  engine::Sequence pop = context().tweens().CreateSequence();
  pop.Append(engine::DOScale(tf, 0.95f, 0.3f))
      .AppendCallback([] {
        Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
      })
      .Append(engine::DOScale(tf, 1.05f, 0.1f))
      .Append(engine::DOScale(tf, 1.f, 0.05f));
  pop.SetTarget(tf);
  // The fade starts from whatever alpha the group has now; a caller who wants the row to appear
  // from nothing must set the alpha to 0 first.
  if (group.exists()) FadeGroup(context(), *group, 1, 0.5f);
}

void FadeGroup(engine::Context& context, engine::CanvasGroup& group, float to, float seconds) {
  // The tween's callbacks run after this function returns, so they hold a Ref and test it each
  // time: once the group is gone, reads give the end value and writes do nothing.
  engine::Ref<engine::CanvasGroup> fading = &group;
  context.tweens()
      .To<float>([fading, to] { return fading.exists() ? fading->alpha : to; },
                 [fading](float a) {
                   if (fading.exists()) fading->alpha = a;
                 },
                 to, seconds)
      .SetTarget(group.transform());
}

SpaceMissionPlayerUI& BuildSpaceMissionPlayerRow(engine::Context& context, engine::Transform& parent, float width) {
  engine::RectTransform& rect = kit::AddRect(context, "Row", parent, kit::Sized({width, kRowHeight}));
  // Left to right: the place badge, the name; the progress at the right end.
  const kit::Row line =
      kit::AsRow(rect, {.spacing = 2, .padding = {2, 2, 0, 0}, .size = kit::StackSize::Placed});
  auto& row = rect.gameObject().AddComponent<SpaceMissionPlayerUI>();
  row.group = &rect.gameObject().AddComponent<engine::CanvasGroup>();
  // The background is as large as the whole row, so it is freed from the line; as a stacked item
  // it would push the badge and labels aside.
  kit::Free(kit::AddBox(context, "Back", line, kit::Sized({width, kRowHeight}), kit::palette::kInset,
                        kit::palette::kPanelEdge, 8));
  row.imgRank = &kit::AddBox(context, "Place", line, kit::Sized(kPlaceSize), kit::palette::kSteel,
                             kit::palette::kSteelDark, 6);
  row.lblRank = &kit::AddLabel(context, "Rank", row.imgRank->transform(), kit::Sized(kPlaceSize), "",
                               kit::type::kMinimum, kit::palette::kInk);
  // The 80 held back covers the 20 wide badge and the 40 wide progress, with 20 over for padding
  // and gaps: a 200 wide row gives the name 120.
  row.lblName = &kit::AddLabel(context, "Name", line, kit::Sized({width - 80, kTextHeight}), "", kit::type::kMinimum,
                               kit::palette::kInk, false);
  // A name is the player's own text: shown as it is, never as markup.
  row.lblName->richText = false;
  kit::AddSpring(context, line);
  row.lblProgress = &kit::AddLabel(context, "Progress", line, kit::Sized({40, kTextHeight}), "", kit::type::kMinimum,
                                   kit::palette::kInkSoft);
  return row;
}

}  // namespace game
