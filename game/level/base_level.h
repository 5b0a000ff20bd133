#pragma once
// The base of the level root: the built step's design id, which keys the
// remote hole changes.

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class BaseLevel : public engine::Component {
 public:
  /// The step's design id (set by the level builder).
  std::int32_t templateId = 0;

  /// Reads the design id.
  std::int32_t TemplateId() const { return templateId; }
  /// Sets the design id.
  void TemplateId(std::int32_t value) { templateId = value; }
};

}  // namespace game
