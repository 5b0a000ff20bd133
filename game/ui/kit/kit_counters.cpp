/*
 * Builds the pill-shaped counters and keeps their texts up to date. Each builder makes a pill,
 * adds the component to it, hands it the label and only then sets the first value, because the
 * setters skip a label that is not there. Gold and lives change when a caller sets them, while the
 * countdown runs by itself in Update and raises its event at zero.
 */
#include "game/ui/kit/kit_counters.h"

#include <cmath>

#include "engine/core/context.h"
#include "engine/localization/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/rounded_box.h"

namespace game::kit {
namespace {

// A dark pill with an icon at its left end; returns the pill.
RoundedBox& AddPill(engine::Context& context, std::string name, engine::Transform& parent, const Placement& placement,
                    IconKind icon) {
  const float height = placement.size.y;
  RoundedBox& pill = AddBox(context, std::move(name), parent, placement, palette::kPill, palette::kPill, height / 2);
  pill.shadow = 0;
  pill.raycastTarget = false;
  // The icon is 6 larger than the pill is high, so it stands out by 3: at height 40 it is 46 wide
  // and covers -3 to 43.
  AddImage(context, "Icon", pill.transform(), {{0, 0.5f}, {height / 2, 0}, {height + 6, height + 6}}, IconSprite(icon));
  return pill;
}

// The pill's label, in the room right of its icon.
engine::UiText* AddPillLabel(engine::Context& context, const char* name, RoundedBox& pill, const Placement& placement) {
  const float height = placement.size.y;
  // Leaves 4 after the pill's round end and 8 at the right. A pill of 140 by 40 gives a label 88
  // wide, from 44 to 132.
  const float width = placement.size.x - height - 12;
  return &AddLabel(context, name, pill.transform(), {{0, 0.5f}, {height + 4 + width / 2, 0}, {width, height - 6}}, "",
                   type::kBody, palette::kTextLight);
}

}  // namespace

void GoldCounter::SetGold(std::int32_t gold) {
  if (engine::UiText* text = amount.get()) text->text = std::to_string(gold);
}

void LivesCounter::SetLives(std::int32_t lives, std::optional<std::int32_t> secondsToNext) {
  if (engine::UiText* text = amount.get()) text->text = std::to_string(lives);
  engine::UiText* clock = timer.get();
  if (!clock) return;
  // Tests whether there is a time, not its value: 0 seconds still shows as a clock.
  if (secondsToNext) {
    clock->text = GameHelper::FormatTimeMMSS(*secondsToNext);
  } else {
    const auto* localization = context().GetSubsystem<engine::Localization>();
    // Without a localization subsystem the key itself is shown.
    clock->text = localization ? localization->Get("lives_full") : "lives_full";
  }
}

void CountdownLabel::Begin(std::int32_t seconds) {
  left_ = seconds;
  // Zero or less leaves the count stopped, and `finished` is not raised for it.
  running_ = seconds > 0;
  Write();
}

// Rounds up, so 9.2 seconds left reads 10 and 0 appears only when the time is really over.
std::int32_t CountdownLabel::secondsLeft() const { return static_cast<std::int32_t>(std::ceil(left_)); }

void CountdownLabel::Update() {
  if (!running_) return;
  const std::int32_t shown = secondsLeft();
  left_ = std::max(0.0, left_ - context().time.unscaledDeltaTime);
  // The text is rewritten only when the whole second changes, not on every frame.
  if (secondsLeft() != shown) Write();
  if (left_ > 0) return;
  // Cleared before the event, so a handler may call Begin and the new count keeps running.
  running_ = false;
  finished.Invoke();
}

void CountdownLabel::Write() {
  if (engine::UiText* text = label.get()) text->text = GameHelper::FormatTime(secondsLeft());
}

GoldCounter& AddGoldCounter(engine::Context& context, engine::Transform& parent, const Placement& placement,
                            std::int32_t gold) {
  RoundedBox& pill = AddPill(context, "Gold", parent, placement, IconKind::Gold);
  auto& counter = pill.gameObject().AddComponent<GoldCounter>();
  counter.amount = AddPillLabel(context, "Amount", pill, placement);
  counter.SetGold(gold);
  return counter;
}

LivesCounter& AddLivesCounter(engine::Context& context, engine::Transform& parent, const Placement& placement,
                              std::int32_t lives, std::optional<std::int32_t> secondsToNext) {
  RoundedBox& pill = AddPill(context, "Lives", parent, placement, IconKind::Life);
  auto& counter = pill.gameObject().AddComponent<LivesCounter>();
  const float height = placement.size.y;
  // The count sits on the heart, the timer beside it.
  counter.amount =
      &AddLabel(context, "Amount", pill.transform(), {{0, 0.5f}, {height / 2, 1}, {height * 0.6f, height * 0.5f}}, "",
                type::kCaption, palette::kTextLight);
  counter.timer = AddPillLabel(context, "Timer", pill, placement);
  counter.SetLives(lives, secondsToNext);
  return counter;
}

CountdownLabel& AddCountdownLabel(engine::Context& context, engine::Transform& parent, const Placement& placement,
                                  std::int32_t seconds) {
  RoundedBox& pill = AddPill(context, "Countdown", parent, placement, IconKind::Hourglass);
  auto& countdown = pill.gameObject().AddComponent<CountdownLabel>();
  countdown.label = AddPillLabel(context, "Time", pill, placement);
  countdown.Begin(seconds);
  return countdown;
}

}  // namespace game::kit
