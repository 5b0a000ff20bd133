/*
 * Feeds script entries to Input in order, on a script clock that stands still while a click waits
 * for its element. PollInput hands over each entry that is due and returns early when the one at
 * next_ must wait, so no later entry overtakes it.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/util/log.h"

namespace engine {

bool ScriptedInput::Ready(const ScriptedTap& tap) const {
  if (ready) return ready(tap.click);
  return locate && locate(tap.click).has_value();
}

void ScriptedInput::PollInput() {
  Input* input = context().GetSubsystem<Input>();
  // Waited frames are taken off, so later entries keep their spacing: after 5 waited frames, an
  // entry for frame 100 plays at frame 105.
  const std::int64_t frame = context().time.frameCount - waited_;
  while (next_ < script_.taps.size() && script_.taps[next_].frame <= frame) {
    const ScriptedTap& waiting = script_.taps[next_];
    if (!waiting.click.empty() && waitedHere_ < waiting.waitUpTo && !Ready(waiting)) {
      ++waitedHere_;
      ++waited_;
      return;
    }
    if (waitedHere_ > 0 && waitedHere_ >= waiting.waitUpTo && !Ready(waiting))
      log::Error("Input script line {}: '{}' took no press for {} frames", waiting.line, waiting.click, waitedHere_);
    // The wait budget belongs to one click, so the next entry starts from zero.
    waitedHere_ = 0;
    const ScriptedTap& tap = script_.taps[next_++];
    if (!input) {
      log::Error("Input script line {}: no input to play it into", tap.line);
      continue;
    }
    if (!tap.text.empty()) {
      input->InjectText(tap.text);
    } else if (!tap.click.empty()) {
      const std::optional<Vec2> at = locate ? locate(tap.click) : std::nullopt;
      if (at) input->InjectTap(*at);
      else log::Error("Input script line {}: no UI element at '{}'; the click was dropped", tap.line, tap.click);
    } else if (!tap.world) input->InjectTap(tap.point);
    else if (!input->InjectTapWorld(tap.point)) log::Error("Input script line {}: the tap was dropped", tap.line);
  }
}

}  // namespace engine
