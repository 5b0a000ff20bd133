/*
 * Turns marked-up text into styled runs, breaks the runs into measured lines and finds a font size
 * at which the lines fit a box. The runs from ParseRichText feed BreakLines, which FitText and
 * BestFitSize call again for each size they try. This works because a run stores its size as a
 * scale of the font size, not as an absolute value. Widths come from the caller's measure
 * function, and nothing is kept between calls.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},  {"blue", 0x0000FF},      {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000}, {"grey", 0x808080},  {"gray", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},  {"orange", 0xFFA500}, {"purple", 0x800080},    {"red", 0xFF0000},   {"silver", 0xC0C0C0},
    {"teal", 0x008080},   {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<Color> ParseColor(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 1 when only six digits are given: #FF8000 becomes 1, 0.502, 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  // Names must match exactly, in lower case, while hex digits may be in either case.
  for (const NamedColor& named : kNamedColors)
    if (named.name == value) return Color::FromRgb(named.rgb);
  return std::nullopt;
}

// A `<size=…>` value: a positive number, "px" after it allowed.
std::optional<float> ParseSize(std::string_view value) {
  if (value.ends_with("px")) value.remove_suffix(2);
  if (value.empty() || value.size() > 8) return std::nullopt;
  // fraction is both the sign that a point was seen and the current place value. For "12.5" the
  // digits give 12, the point sets fraction to 1, and the 5 is added times 0.1. A second point
  // fails the digit test below.
  float size = 0, fraction = 0;
  for (const char c : value) {
    if (c == '.' && fraction == 0) {
      fraction = 1;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (fraction > 0) size += static_cast<float>(c - '0') * (fraction /= 10);
    else size = size * 10 + static_cast<float>(c - '0');
  }
  if (size <= 0) return std::nullopt;
  return size;
}

// What a run is drawn in.
struct RunStyle {
  Color color;
  float scale = 1;
};

// Joins text to the last run when the style is the same, so text added word by word, or around a
// literal '<', does not split into needless runs.
void Append(std::vector<TextRun>& runs, std::string_view text, RunStyle style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == style.color && runs.back().scale == style.scale) runs.back().text += text;
  else runs.push_back({std::string(text), style.color, style.scale});
}

std::size_t TrimmedLength(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

bool Fits(const std::vector<TextLine>& lines, float size, float lineSpacing, Vec2 box) {
  return std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) { return l.width <= box.x; }) &&
         LinesHeight(lines, size, lineSpacing) <= box.y;
}

// The largest whole size from `maxSize` down to `minSize` whose lines fit, with the lines.
std::optional<FittedText> LargestFitting(const std::vector<TextRun>& runs, const TextFit& fit, bool wrap, Vec2 box,
                                         const TextMeasure& measure) {
  // Lines are broken afresh for each size, since a smaller font lets more words onto a line. No
  // size is tried when minSize is above the rounded-down maximum.
  for (float size = std::floor(fit.maxSize); size >= fit.minSize; size -= 1) {
    auto lines = BreakLines(runs, size, wrap, box.x, measure);
    if (Fits(lines, size, fit.lineSpacing, box)) return FittedText{size, std::move(lines), false};
  }
  return std::nullopt;
}

// Measures up to the last visible character. Spaces at the end of a run wait in trailing and count
// only once a later run shows ink: "a " followed by "b " measures as "a b".
float LineWidth(const TextLine& line, float size, const TextMeasure& measure) {
  float width = 0, trailing = 0;
  for (const TextRun& run : line.runs) {
    const std::size_t ink = TrimmedLength(run.text);
    if (ink == 0) {
      trailing += measure(run.text, size * run.scale);
      continue;
    }
    width += trailing + measure(std::string_view(run.text).substr(0, ink), size * run.scale);
    trailing = measure(std::string_view(run.text).substr(ink), size * run.scale);
  }
  return width;
}

// Drops the last character of a line (a whole UTF-8 sequence); false when the line is empty.
bool DropLastCharacter(TextLine& line) {
  while (!line.runs.empty() && line.runs.back().text.empty()) line.runs.pop_back();
  if (line.runs.empty()) return false;
  std::string& text = line.runs.back().text;
  // Continuation bytes have the form 10xxxxxx, so stepping back over them finds the sequence's
  // first byte; cutting elsewhere would leave broken UTF-8.
  std::size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.erase(cut);
  return true;
}

constexpr std::string_view kEllipsis = "\u2026";

// Cuts a line's end until it and the ellipsis fit `maxWidth`, then adds the ellipsis.
void Ellipsize(TextLine& line, float maxWidth, float size, const TextMeasure& measure) {
  const float ellipsis = measure(kEllipsis, size);
  // Saved first, because the loop below may remove all the runs and the ellipsis still needs a
  // colour and scale.
  const RunStyle style = line.runs.empty() ? RunStyle{} : RunStyle{line.runs.back().color, line.runs.back().scale};
  // Ends at an empty line at the latest, so a box narrower than the ellipsis still gets the
  // ellipsis alone.
  while (LineWidth(line, size, measure) + ellipsis > maxWidth && DropLastCharacter(line)) {
  }
  // Sets the ellipsis right after the last word instead of after a gap.
  while (!line.runs.empty() && !line.runs.back().text.empty() && line.runs.back().text.back() == ' ')
    line.runs.back().text.pop_back();
  if (line.runs.empty()) line.runs.push_back({"", style.color, style.scale});
  line.runs.back().text += kEllipsis;
  line.width = LineWidth(line, size, measure);
}

}  // namespace

float LinesHeight(const std::vector<TextLine>& lines, float fontSize, float lineSpacing) {
  float height = 0;
  for (const TextLine& line : lines) height += LineHeight(fontSize * line.scale, lineSpacing);
  return height;
}

FittedText FitText(const std::vector<TextRun>& runs, const TextFit& fit, Vec2 box, const TextMeasure& measure) {
  // A box too low for two lines at the largest size is tried unwrapped first, so the text shrinks
  // to stay on one line before it may wrap. If lines were 24 high at that size, a box 40 high
  // would count, as 40 is below 48. Line breaks in the text still apply.
  const bool oneLineBox = box.y < 2 * LineHeight(std::floor(fit.maxSize), fit.lineSpacing);
  if (oneLineBox || !fit.wrap)
    if (auto fitted = LargestFitting(runs, fit, false, box, measure)) return std::move(*fitted);
  if (fit.wrap)
    if (auto fitted = LargestFitting(runs, fit, true, box, measure)) return std::move(*fitted);
  // Nothing fitted, so the smallest size is used; without ellipsis these lines are returned even
  // though they overflow.
  FittedText cut{fit.minSize, BreakLines(runs, fit.minSize, fit.wrap, box.x, measure), false};
  if (!fit.ellipsis) return cut;
  const float lines = std::max(1.f, std::floor(box.y / LineHeight(fit.minSize, fit.lineSpacing)));
  // Compared as floats before the cast, because converting a float too large for size_t is
  // undefined. In a box 50 high with lines of 20, two lines are kept.
  const std::size_t room =
      lines >= static_cast<float>(cut.lines.size()) ? cut.lines.size() : static_cast<std::size_t>(lines);
  const bool dropped = cut.lines.size() > room;
  if (dropped) cut.lines.resize(room);
  for (std::size_t i = 0; i < cut.lines.size(); ++i) {
    TextLine& line = cut.lines[i];
    // The last kept line gets an ellipsis even when it fits the width, to show that lines after it
    // were dropped.
    if (line.width > box.x || (dropped && i + 1 == cut.lines.size())) {
      Ellipsize(line, box.x, fit.minSize, measure);
      cut.cut = true;
    }
  }
  return cut;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool rich, float baseSize) {
  std::vector<TextRun> runs;
  if (!rich) {
    Append(runs, text, RunStyle{base});
    return runs;
  }
  // The bottom entry is the base style and is not popped, so a closing tag without an opening one
  // is shown as text. Colour and size have separate stacks and may therefore overlap without
  // nesting.
  std::vector<Color> stack{base};
  std::vector<float> scales{1};
  const auto style = [&] { return RunStyle{stack.back(), scales.back()}; };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    bool known = false;
    if (tag.starts_with("color=")) {
      if (const auto color = ParseColor(tag.substr(6))) {
        // Text before the tag is added before the push, so it keeps the style that held until
        // here.
        Append(runs, text.substr(i, open - i), style());
        // A faded base fades tagged text too: an alpha of 0.8 on a base of 0.5 gives 0.4.
        stack.push_back(color->WithAlpha(color->a * base.a));
        known = true;
      }
    } else if (tag == "/color" && stack.size() > 1) {
      Append(runs, text.substr(i, open - i), style());
      stack.pop_back();
      known = true;
    } else if (tag.starts_with("size=") && baseSize > 0) {
      if (const auto size = ParseSize(tag.substr(5))) {
        Append(runs, text.substr(i, open - i), style());
        // Relative to the base and not to the enclosing size: 30 on a base of 20 gives 1.5,
        // however deep the tag lies.
        scales.push_back(*size / baseSize);
        known = true;
      }
    } else if (tag == "/size" && scales.size() > 1) {
      Append(runs, text.substr(i, open - i), style());
      scales.pop_back();
      known = true;
    }
    if (known) {
      i = close + 1;
    } else {
      // Only the '<' is taken as text and the scan resumes right behind it, so "<<color=red>"
      // shows one '<' and still applies the colour.
      Append(runs, text.substr(i, open + 1 - i), style());
      i = open + 1;
    }
  }
  Append(runs, text.substr(std::min(i, text.size())), style());
  return runs;
}

std::vector<TextLine> BreakLines(const std::vector<TextRun>& runs, float fontSize, bool wrap, float maxWidth,
                                 const TextMeasure& measure) {
  // There is at least one line, even for empty text, and lines.back() below relies on it.
  std::vector<TextLine> lines(1);
  float width = 0;  // of the current line, trailing spaces included
  for (const TextRun& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        lines.emplace_back();
        width = 0;
        rest.remove_prefix(1);
        continue;
      }
      // The next word with the spaces after it, up to a line break.
      std::size_t end = rest.find_first_of(" \n");
      if (end == std::string_view::npos) end = rest.size();
      end = rest.find_first_not_of(' ', end);
      if (end == std::string_view::npos) end = rest.size();
      const std::string_view word = rest.substr(0, end);
      rest.remove_prefix(end);
      const float size = fontSize * run.scale;
      const float wordWidth = measure(word, size);
      const float inkWidth = measure(word.substr(0, TrimmedLength(word)), size);
      // Spaces after the word are left out of the test and may hang over the edge. With a limit of
      // 100 and 60 used, a word of 38 stays although its space takes the line to 104. A line's
      // first piece is not wrapped, so an overlong word overflows whole.
      if (wrap && !lines.back().runs.empty() && width + inkWidth > maxWidth) {
        lines.emplace_back();
        width = 0;
      }
      TextLine& line = lines.back();
      Append(line.runs, word, RunStyle{run.color, run.scale});
      // The first run sets the scale, so a line wholly in small text can be lower than normal;
      // after that the largest run decides.
      line.scale = line.runs.size() == 1 ? run.scale : std::max(line.scale, run.scale);
      // A piece of spaces alone leaves the line's width as it was; a later word brings them in
      // through width.
      if (TrimmedLength(word) > 0) line.width = width + inkWidth;
      width += wordWidth;
    }
  }
  return lines;
}

float BestFitSize(const std::vector<TextRun>& runs, float minSize, float maxSize, float lineSpacing, bool wrap,
                  Vec2 box, const TextMeasure& measure) {
  // minSize itself is not tested but returned as the fallback: from 14.8 down to 10 the loop tries
  // 14, 13, 12 and 11.
  for (float size = std::floor(maxSize); size > minSize; size -= 1) {
    const auto lines = BreakLines(runs, size, wrap, box.x, measure);
    const bool fitsWidth =
        std::all_of(lines.begin(), lines.end(), [&](const TextLine& l) { return l.width <= box.x; });
    if (fitsWidth && LinesHeight(lines, size, lineSpacing) <= box.y) return size;
  }
  return minSize;
}

}  // namespace engine
