#include "game/ui/level/level_race_footer.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/sky_race_footer_ui.h"

namespace game {
namespace {

// The top bar's free corner: right of the gold counter, under the clock, above the board's frame.
const kit::Placement kTab{{1, 1}, {-80, -80}, {148, 28}};

}  // namespace

void LevelRaceFooter::Start() {
  if (tab.exists()) tab->SetActive(false);
  StartRoutine(ShowWhenKnown());
}

engine::Routine LevelRaceFooter::ShowWhenKnown() {
  co_await engine::WaitUntil{[this] { return !footer || footer->RaceLoaded(); }};
  if (!footer || !footer->RaceShown()) co_return;
  if (tab.exists()) tab->SetActive(true);
  if (!alert.exists()) co_return;
  if (auto text = footer->AlmostThereText()) alert->ShowAlertText(std::move(*text));
}

void LevelRaceFooter::ToggleAction() {
  if (!drawer.exists()) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SOUND_TYPE::UI_CLICK);
  const bool open = !drawer->activeSelf();
  drawer->SetActive(open);
  if (!open && footer.exists()) footer->CloseAction();
}

LevelRaceFooter& BuildLevelRaceFooter(engine::Context& context, engine::Transform& root) {
  engine::RectTransform& holder = kit::AddRect(context, "SkyRaceTab", root, kTab);
  auto& host = holder.gameObject().AddComponent<LevelRaceFooter>();
  kit::ButtonDef def{.name = "Open", .label = "Ziv Arev", .style = kit::ButtonStyle::Secondary,
                     .placement = {{0.5f, 0.5f}, {0, 0}, kTab.size}};
  kit::KitButton open = kit::AddButton(context, holder.transform(), def);
  open.button->onClick.AddListener([&host] { host.ToggleAction(); });
  host.tab = &open.button->gameObject();
  host.alert = &BuildAlertBubble(context, holder.transform(), {-74, -48}, {148, 56}, false);

  // The footer hangs from the tab, over the board, while open.
  engine::RectTransform& drawer = kit::AddRect(context, "Drawer", holder.transform(), {{1, 0}, {0, 0}, {1, 1}});
  const kit::Placement under{{0.5f, 0.5f}, {-kRaceFooterSize.x / 2 + 0.5f, -kRaceFooterSize.y / 2 - 4},
                             kRaceFooterSize};
  host.footer = &BuildSkyRaceFooter(context, drawer.transform(), 10, under);
  host.drawer = &drawer.gameObject();
  drawer.gameObject().SetActive(false);
  return host;
}

}  // namespace game
