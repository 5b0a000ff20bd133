#pragma once
// Text broken into runs and lines: the `<color=…>` and `<size=…>` rich-text
// subset (a colour name or #RRGGBB / #RRGGBBAA, closed by </color>; a size in
// the text's units, closed by </size>; both nesting), line breaks at '\n',
// word wrap to a width and the best-fit font size.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Text of one colour and size.
struct TextRun {
  std::string text;
  Color color;
  /// Its size over the text's own: a `<size>` tag's, which shrinks along with the text when it is fitted.
  float scale = 1;
  bool operator==(const TextRun&) const = default;
};

/// One line: its runs, its width without trailing spaces and the scale of its largest run.
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  float scale = 1;
};

/// The width of a piece of text at a font size.
using TextMeasure = std::function<float(std::string_view text, float fontSize)>;

/// Line height for a font size.
inline float LineHeight(float fontSize, float lineSpacing) { return fontSize * 1.2f * lineSpacing; }

/// The height of lines at a font size: each as tall as its largest run.
float LinesHeight(const std::vector<TextLine>& lines, float fontSize, float lineSpacing);

/// Splits text into runs of one colour and size (`<size>` over `baseSize`); without `rich`, or for tags it
/// does not know, the tags are text.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool rich, float baseSize = 0);

/// Breaks runs into lines at '\n', and with `wrap` between words to stay within `maxWidth`
/// (a word wider than that keeps a line of its own).
std::vector<TextLine> BreakLines(const std::vector<TextRun>& runs, float fontSize, bool wrap, float maxWidth,
                                 const TextMeasure& measure);

/// The largest whole size from `maxSize` down to `minSize` whose lines fit `box`; `minSize` when none fits.
float BestFitSize(const std::vector<TextRun>& runs, float minSize, float maxSize, float lineSpacing, bool wrap,
                  Vec2 box, const TextMeasure& measure);

/// How a text fits a box.
struct TextFit {
  float minSize = 10;
  float maxSize = 40;
  float lineSpacing = 1;
  /// Lines may break between words.
  bool wrap = true;
  /// What still does not fit at `minSize` is cut, its last line ending in "…".
  bool ellipsis = false;
};

/// A text's size and lines in its box.
struct FittedText {
  float fontSize = 0;
  std::vector<TextLine> lines;
  /// Cut to fit, with an ellipsis.
  bool cut = false;
};

/// Fits runs to `box` at the largest whole size from `maxSize` down to `minSize`. A box with room for one
/// line at `maxSize` keeps the text on its own lines while shrinking and wraps only when that fails (a title
/// stays on one line); a taller box wraps first. Nothing fitting at `minSize`, the ellipsis cuts it.
FittedText FitText(const std::vector<TextRun>& runs, const TextFit& fit, Vec2 box, const TextMeasure& measure);

}  // namespace engine
