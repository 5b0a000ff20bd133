#pragma once
// Claims the server has confirmed whose rewards the claim service could not
// grant yet (unlimited lives before internet time is known). The server will
// not confirm them again, so they are kept under their own preference key
// until they can be granted, and each leaves that record in the same save that
// records its grant: a claim is granted once, never lost and never twice.

#include <string>
#include <vector>

#include "engine/fwd.h"
#include "engine/records/record.h"
#include "game/progression/bonus_items.h"

namespace game::XEOServerPlugins::Inbox {

/// One held claim: the message's key and its rewards as kind and amount pairs.
struct HeldInboxClaim final : engine::Record {
  std::string _id;
  std::vector<std::int32_t> kinds;
  std::vector<std::int32_t> amounts;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("_id", _id);
    v.Field("kinds", kinds);
    v.Field("amounts", amounts);
  }
};

struct HeldInboxClaims final : engine::Record {
  /// Oldest first.
  std::vector<HeldInboxClaim> claims;

  void VisitFields(engine::FieldVisitor& v) override { v.Field("claims", claims); }
};

inline constexpr const char* kHeldClaimsKey = "inbox_held_claims";

/// Keeps a confirmed claim's rewards and saves at once; a claim already held is not held again.
void HoldClaim(engine::Context& context, const std::string& id, const std::vector<BonusItems>& rewards);
/// The held claims, as stored.
HeldInboxClaims ReadHeldClaims(engine::Context& context);
/// Some held claim can be granted now.
bool HeldClaimsGrantable(engine::Context& context);
/// Grants, oldest first, every held claim the claim service can grant now;
/// the others stay held.
void GrantHeldClaims(engine::Context& context);

}  // namespace game::XEOServerPlugins::Inbox
