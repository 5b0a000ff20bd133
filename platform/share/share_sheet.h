#pragma once
// Stand-in for the native share sheet: records what the game shared.

#include <string>
#include <vector>

#include "engine/core/subsystem.h"

namespace platform {

struct SharedItem {
  std::string subject;
  std::string text;
  bool operator==(const SharedItem&) const = default;
};

class ShareSheet final : public engine::Subsystem {
 public:
  explicit ShareSheet(engine::Context& context) : Subsystem(context) {}

  /// Opens the share sheet with a subject and a text (the link goes in the text).
  void Share(std::string subject, std::string text) { shared_.push_back({std::move(subject), std::move(text)}); }
  /// What was shared, in order (recorder).
  const std::vector<SharedItem>& shared() const { return shared_; }

 private:
  std::vector<SharedItem> shared_;
};

}  // namespace platform
