/*
 * Builds the storage records from result rows, so that each backend only has to supply a Row type
 * with the three accessors. The column constants must match the column order of the queries that
 * produced the row. The message builders stack: the player and summary forms start from
 * message_from and add their own columns.
 */
#pragma once

#include "queries.hpp"
#include "rewards.hpp"
#include "storage.hpp"

namespace gameserver {

// Records from result rows, shared by the backends. `Row` offers integer(column),
// optionalInteger(column) and text(column).

template <class Row>
MessageView message_from(const Row& row) {
  MessageView m;
  m.key = row.integer(MKey);
  m.recipient = row.optionalInteger(MRecipient);
  m.senderName = row.text(MName);
  m.senderAvatar = row.integer(MAvatar);
  m.title = row.text(MTitle);
  m.content = row.text(MContent);
  m.link = row.text(MLink);
  m.rewards = decode_rewards(row.text(MRewards));
  m.timeMs = row.integer(MTime);
  return m;
}

// A message row of MessagesPersonal or MessagesGlobal, with the player's flags.
template <class Row>
MessageView player_message_from(const Row& row) {
  MessageView m = message_from(row);
  // Flags arrive as integers; any value but zero counts as set.
  m.read = row.integer(MRead) != 0;
  m.claimed = row.integer(MClaimed) != 0;
  return m;
}

template <class Row>
MessageSummary message_summary_from(const Row& row) {
  // Filled by position, so this order must follow the member order of MessageSummary.
  return {message_from(row), row.integer(SRead), row.integer(SClaimed), row.integer(SDeleted)};
}

template <class Row>
ProfileSummary profile_from(const Row& row) {
  ProfileSummary p;
  p.number = row.integer(PNumber);
  p.platformId = row.text(PPlatform);
  p.createdMs = row.integer(PCreated);
  p.validTokens = static_cast<int>(row.integer(PTokens));
  p.backupVersion = row.optionalInteger(PVersion);
  p.backupBytes = row.integer(PBytes);
  p.backupUpdatedMs = row.integer(PUpdated);
  return p;
}

inline Query flag_query(MessageFlag flag) {
  switch (flag) {
    case MessageFlag::Read: return Query::SetRead;
    case MessageFlag::Claimed: return Query::SetClaimed;
    case MessageFlag::Deleted: return Query::SetDeleted;
  }
  // Only a value outside the three named flags gets here.
  return Query::SetRead;
}

}  // namespace gameserver
