#pragma once
// Text in a rect (DejaVu Sans through the renderer's backend): the
// `<color=…>` and `<size=…>` rich-text subset, line breaks, word wrap, nine alignments and
// best fit, which shrinks the size until the text fits the rect, and an
// ellipsis for what still does not.

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/text_layout.h"

namespace engine {

/// How a text lays out at its current rect and settings.
struct UiTextLayout {
  float fontSize = 0;
  float lineHeight = 0;
  std::vector<TextLine> lines;
  /// Of all its lines, each as tall as its largest run.
  float height = 0;
  /// Cut to fit its rect, with an ellipsis.
  bool cut = false;
};

class UiText : public Graphic {
 public:
  UiText() = default;
  explicit UiText(std::string content) : text(std::move(content)) {}

  /// UTF-8; '\n' breaks a line.
  std::string text;
  /// Font size in the canvas's units.
  float fontSize = 24;
  bool bold = false;
  TextAnchor alignment = TextAnchor::kMiddleCenter;
  /// Reads `<color=…>` and `<size=…>` tags; false shows them as text.
  bool richText = true;
  /// Breaks lines between words to stay inside the rect's width.
  bool wrap = true;
  /// Uses the largest size from `maxFontSize` down to `minFontSize` that fits the rect.
  bool bestFit = false;
  float minFontSize = 10;
  float maxFontSize = 40;
  /// What does not fit the rect (at `minFontSize` with best fit) is cut, ending in "…".
  bool ellipsis = false;
  /// Multiplies the line height.
  float lineSpacing = 1;

  /// The size and lines it draws with now.
  UiTextLayout Layout() const;
  /// The width of its longest line and the height of its lines, in its rect's width with no limit on height.
  Vec2 PreferredSize() const;

  void Draw(UiPainter& painter) override;

 private:
  TextMeasure Measurer() const;
  UiTextLayout LayoutIn(Vec2 box) const;
};

}  // namespace engine
