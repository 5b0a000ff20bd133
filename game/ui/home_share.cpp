// Home's share action: the platform's share sheet with the game's link. The
// outcome is only logged; sharing earns nothing.

#include "engine/core/context.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "game/ui/form_home.h"
#include "platform/share/share_sheet.h"

namespace game {

void FormHome::ShareGame() { StartRoutine(IEShare2()); }

engine::Routine FormHome::IEShare2() {
  // The press's own frame ends first, so the sheet does not open under the button's click.
  co_await engine::NextFrame{};
  auto* sheet = context().GetSubsystem<platform::ShareSheet>();
  const auto* settings = context().GetSubsystem<engine::Settings>();
  const std::string link = settings ? settings->GetString(engine::setting::kShareLink) : std::string();
  const bool shared = sheet && sheet->Share("Try nembrix", "Nembrix share", link);
  engine::log::Info("{}", shared ? "MShare Success" : "MShare Fail");
}

}  // namespace game
