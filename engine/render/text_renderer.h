#pragma once
// One line of text in the world (DejaVu Sans), anchored at its object.

#include <string>

#include "engine/render/renderer.h"

namespace engine {

class TextRenderer : public Renderer {
 public:
  TextRenderer() = default;
  explicit TextRenderer(std::string content) : text(std::move(content)) {}

  /// UTF-8 text of one line.
  std::string text;
  /// Line height in world units (times the object's scale).
  float fontSize = 0.5f;
  Color color = Color::White();
  bool bold = false;
  TextAlign alignment = TextAlign::kCenter;

  void Draw(DrawContext& draw) override;
};

}  // namespace engine
