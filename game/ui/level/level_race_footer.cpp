#include "game/ui/level/level_race_footer.h"

#include <functional>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/sound_service.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/race_footer_ui.h"
#include "game/ui/views/sky_race_footer_ui.h"
#include "game/ui/views/space_mission_footer_ui.h"

namespace game {
namespace {

// The top bar's free corner, right of the level's step tag and under the clock, above the board's frame:
// the two tabs side by side, Ziv Arev's at the right.
constexpr float kRightMargin = 6;
// Tall enough for a name on two lines, the board's frame just below.
constexpr engine::Vec2 kTabSize{84, 36};
constexpr float kTabGap = 4;
const kit::Placement kSkyRaceTab{{1, 1}, {-kRightMargin - kTabSize.x / 2, -78}, kTabSize};
const kit::Placement kSpaceMissionTab{{1, 1}, {-kRightMargin - kTabSize.x * 1.5f - kTabGap, -78}, kTabSize};
using FooterBuilder = std::function<RaceFooterUI&(engine::Transform& drawer, const kit::Placement& at)>;

LevelRaceFooter& BuildTab(engine::Context& context, engine::Transform& root, std::string name, std::string label,
                          const kit::Placement& at, const FooterBuilder& buildFooter) {
  engine::RectTransform& holder = kit::AddRect(context, std::move(name), root, at);
  auto& host = holder.gameObject().AddComponent<LevelRaceFooter>();
  kit::ButtonDef def{.name = "Open", .label = std::move(label), .style = kit::ButtonStyle::Secondary,
                     .placement = {{0.5f, 0.5f}, {0, 0}, at.size}};
  kit::KitButton open = kit::AddButton(context, holder.transform(), def);
  // A race's name on up to two lines of a narrow tab.
  open.label->fontSize = kit::type::kMinimum;
  engine::RequireRectTransform(open.label->gameObject()).SetSizeDelta({at.size.x - 6, at.size.y - 6});
  engine::Ref<LevelRaceFooter> self = &host;
  open.button->onClick.AddListener([self] {
    if (self) self->ToggleAction();
  });
  host.tab = &open.button->gameObject();
  host.alert = &BuildAlertBubble(context, holder.transform(), {-74, -48}, {148, 56}, false);

  // Every footer drops to the same place under the tabs, over the board, while open: its right edge under
  // Ziv Arev's tab's.
  engine::RectTransform& drawer = kit::AddRect(context, "Drawer", holder.transform(), {{1, 0}, {0, 0}, {1, 1}});
  const float tabRightInset = -at.position.x - at.size.x / 2;
  const kit::Placement under{{0.5f, 0.5f},
                             {tabRightInset - kRightMargin - kRaceFooterSize.x / 2 + 0.5f, -kRaceFooterSize.y / 2 - 4},
                             kRaceFooterSize};
  host.footer = &buildFooter(drawer.transform(), under);
  host.drawer = &drawer.gameObject();
  drawer.gameObject().SetActive(false);
  return host;
}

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

void LevelRaceFooter::Fold() {
  if (!drawer.exists() || !drawer->activeSelf()) return;
  drawer->SetActive(false);
  if (footer.exists()) footer->CloseAction();
}

void LevelRaceFooter::ToggleAction() {
  if (!drawer.exists()) return;
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  if (drawer->activeSelf()) {
    Fold();
    return;
  }
  // The footers drop to the same place: one shows at a time.
  for (LevelRaceFooter* other : context().FindObjectsOfType<LevelRaceFooter>())
    if (other != this) other->Fold();
  drawer->SetActive(true);
}

LevelRaceFooter& BuildLevelSkyRaceTab(engine::Context& context, engine::Transform& root) {
  return BuildTab(context, root, "SkyRaceTab", "Ziv Arev", kSkyRaceTab,
                  [&context](engine::Transform& drawer, const kit::Placement& at) -> RaceFooterUI& {
                    return BuildSkyRaceFooter(context, drawer, 10, at);
                  });
}

LevelRaceFooter& BuildLevelSpaceMissionTab(engine::Context& context, engine::Transform& root) {
  return BuildTab(context, root, "SpaceMissionTab", "Dozur Evezori", kSpaceMissionTab,
                  [&context](engine::Transform& drawer, const kit::Placement& at) -> RaceFooterUI& {
                    return BuildSpaceMissionFooter(context, drawer, at);
                  });
}

void BuildLevelRaceFooters(engine::Context& context, engine::Transform& root) {
  BuildLevelSkyRaceTab(context, root);
  BuildLevelSpaceMissionTab(context, root);
}

}  // namespace game
