/*
 * Draws the text at the object's position, sized by its vertical scale; fabs keeps a mirrored
 * object's height positive.
 */
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

void TextRenderer::Draw(DrawContext& draw) {
  const float height = fontSize * std::fabs(transform().lossyScale().y);
  draw.DrawText(text, transform().position().xy(), height, bold, color, alignment);
}

}  // namespace engine
