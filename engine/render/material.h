#pragma once
// How a renderer is shaded: named float and colour properties that effects
// and the game read and write, and the main texture's offset and scale.
// Materials are shared between renderers; copy one to change it alone.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// Material float that brightens the drawing (0 none, 1 and more brighter).
inline constexpr std::string_view kMaterialGlow = "_glow";
/// Material colour that tints the drawing (multiplied with the renderer's colour).
inline constexpr std::string_view kMaterialColor = "_Color";
/// The procedural line texture of dashes (on for the first half of each texture unit).
inline constexpr std::string_view kDashTexture = "dash";

class Material {
 public:
  explicit Material(std::string name = "Default") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  /// True when the material has a float property of that name.
  bool HasFloat(std::string_view property) const;
  /// The float property, or `fallback` when it has none.
  float GetFloat(std::string_view property, float fallback = 0) const;
  /// Sets (or adds) a float property.
  void SetFloat(std::string_view property, float value);

  /// True when the material has a colour property of that name.
  bool HasColor(std::string_view property) const;
  /// The colour property, or `fallback` when it has none.
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  /// Sets (or adds) a colour property.
  void SetColor(std::string_view property, Color value);

  /// Name of the main texture ("" is plain, kDashTexture dashes lines).
  std::string mainTexture;
  /// Offset of the main texture in texture units (scrolls dashes along a line).
  Vec2 mainTextureOffset{0, 0};
  /// Repeats of the main texture per world unit.
  Vec2 mainTextureScale{1, 1};

  /// A copy that can be changed without touching the renderers sharing this one.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
