/*
 * Lays rich text out in a box and draws it run by run. LayoutIn parses the text into runs, then
 * breaks lines at the fixed font size or lets FitText choose size and cut; Layout and
 * PreferredSize differ in the box they pass. Draw lays the text out anew on each call and works
 * down from the top line.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_painter.h"

namespace engine {

// Measures at the scaled size and divides the width back into element units: at scale 2, size 20
// is measured as 40, and 90 pixels come back as 45. The floor on the scale keeps an element scaled
// to zero from dividing by zero.
TextMeasure UiText::Measurer() const {
  const Ui* ui = context().GetSubsystem<Ui>();
  const float scale = std::max(1e-6f, std::fabs(transform().lossyScale().y));
  const bool isBold = bold;
  return [ui, scale, isBold](std::string_view piece, float size) {
    const Vec2 pixels = ui ? ui->MeasureText(piece, size * scale, isBold) : EstimateTextSize(piece, size * scale);
    return pixels.x / scale;
  };
}

UiTextLayout UiText::Layout() const { return LayoutIn(rectTransform().size()); }

UiTextLayout UiText::LayoutIn(Vec2 box) const {
  const auto runs = ParseRichText(text, color, richText, fontSize);
  const TextMeasure measure = Measurer();
  UiTextLayout layout;
  if (!bestFit && !ellipsis) {
    layout.fontSize = fontSize;
    layout.lines = BreakLines(runs, fontSize, wrap, box.x, measure);
  } else {
    // With ellipsis alone both bounds are fontSize, so the size stays fixed and only the cut is
    // left to decide.
    const TextFit fit{bestFit ? minFontSize : fontSize, bestFit ? maxFontSize : fontSize, lineSpacing, wrap, ellipsis};
    FittedText fitted = FitText(runs, fit, box, measure);
    layout.fontSize = fitted.fontSize;
    layout.lines = std::move(fitted.lines);
    layout.cut = fitted.cut;
  }
  layout.lineHeight = LineHeight(layout.fontSize, lineSpacing);
  layout.height = LinesHeight(layout.lines, layout.fontSize, lineSpacing);
  return layout;
}

Vec2 UiText::PreferredSize() const {
  // As tall as it likes: a fitter that sizes the rect from this must not find the rect's own height in it.
  const UiTextLayout layout = LayoutIn({rectTransform().size().x, std::numeric_limits<float>::max()});
  float width = 0;
  for (const TextLine& line : layout.lines) width = std::max(width, line.width);
  return {width, layout.height};
}

void UiText::Draw(UiPainter& painter) {
  if (text.empty()) return;
  const UiTextLayout layout = Layout();
  const TextMeasure measure = Measurer();
  const Bounds2 rect = rectTransform().rect();
  // y points up. At a fraction of 0.5, text 60 high in a rect 100 high starts 20 below the top.
  float top = rect.max.y - VerticalFraction(alignment) * (rect.size().y - layout.height);
  for (const TextLine& line : layout.lines) {
    float x = rect.min.x + HorizontalFraction(alignment) * (rect.size().x - line.width);
    const float height = LineHeight(layout.fontSize * line.scale, lineSpacing);
    // DrawText centres vertically on its anchor, so it gets the line's middle.
    const float y = top - height / 2;
    top -= height;
    for (const TextRun& run : line.runs) {
      const float size = layout.fontSize * run.scale;
      painter.DrawText(run.text, {x, y}, size, bold, run.color, TextAlign::kLeft);
      x += measure(run.text, size);
    }
  }
}

}  // namespace engine
