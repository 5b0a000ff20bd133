/*
 * Moves the ticket chest on by one showing, reading and changing the save record that is passed
 * in.
 */
#include "game/progression/ticket_chest.h"

#include "game/core/save_data.h"

namespace game {

TicketChestStep TakeTicketChestStep(SaveData& data) {
  TicketChestStep step;
  step.target = data.levelChestCountId != 0 ? 5 : 3;
  // With target 3, counts 0, 1 and 2 show 0, 1 and 2, and the last opens. A count of 4 left from a
  // longer cycle shows 2.
  step.shown = data.ticketChestCount >= step.target ? step.target - 1 : data.ticketChestCount;
  if (data.ticketChestCount + 1 < step.target) ++data.ticketChestCount;
  else step.opens = true;
  return step;
}

}  // namespace game
