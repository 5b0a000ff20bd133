/*
 * Looks up and stores named shading values in two separate maps, so a float and a colour may share
 * a name.
 */
#include "engine/render/material.h"

namespace engine {

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

// A missing property yields the fallback without being added, so HasFloat stays false afterwards.
float Material::GetFloat(std::string_view property, float fallback) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

// Lookups compare the view directly; storing needs an owned string as key.
void Material::SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::GetColor(std::string_view property, Color fallback) const {
  const auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view property, Color value) { colors_.insert_or_assign(std::string(property), value); }

}  // namespace engine
