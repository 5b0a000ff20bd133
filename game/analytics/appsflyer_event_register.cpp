#include "game/analytics/appsflyer_event_register.h"

#include "engine/core/context.h"
#include "platform/attribution/attribution.h"

namespace game {

void AppsflyerEventRegister::af_achieved_x(engine::Context& context, const std::string& level) {
  if (auto* sdk = context.GetSubsystem<platform::Attribution>()) sdk->SendEvent("level_achieved_" + level);
}

}  // namespace game
