#pragma once
// The ticket chest's progress: three steps in the first cycle, five after;
// each showing of its popup moves one step, and the last step opens the box.

#include <cstdint>

namespace game {

struct SaveData;

/// One showing's step: the count drawn before and after, of `target`, and whether the box opens.
struct TicketChestStep {
  std::int32_t shown = 0;
  std::int32_t target = 3;
  bool opens = false;
};

/// Takes the step of one showing and counts it in the record (not saved): at the last step the count stays.
TicketChestStep TakeTicketChestStep(SaveData& data);

}  // namespace game
