#pragma once
// Stand-in for the native share sheet: records what the game shared, and
// reports a failed share when told to (the player backed out, no target app).

#include <string>
#include <vector>

#include "engine/core/subsystem.h"

namespace platform {

struct SharedItem {
  std::string subject;
  std::string text;
  std::string link;
  bool operator==(const SharedItem&) const = default;
};

class ShareSheet final : public engine::Subsystem {
 public:
  explicit ShareSheet(engine::Context& context) : Subsystem(context) {}

  /// Opens the share sheet with a subject (its title), a text and a link; false when nothing was shared.
  bool Share(std::string subject, std::string text, std::string link = {}) {
    if (failing_) return false;
    shared_.push_back({std::move(subject), std::move(text), std::move(link)});
    return true;
  }
  /// Shares fail from now on (or succeed again).
  void SetFailing(bool failing) { failing_ = failing; }
  /// What was shared, in order (recorder).
  const std::vector<SharedItem>& shared() const { return shared_; }

 private:
  bool failing_ = false;
  std::vector<SharedItem> shared_;
};

}  // namespace platform
