// Content-size fitters: a text grows to its wrapped lines, a group's element
// to what its children need, a parent group lays a fitted child out at that
// size, and a disabled fitter leaves the rect alone.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/box_layout_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::ContentSizeFitter;
using engine::FitMode;
using engine::Vec2;

class ContentSizeFitterTest : public UiScene {
 protected:
  engine::UiText& Text(engine::Transform& parent, const std::string& words, Vec2 size) {
    engine::RectTransform& rt = AddElement("Text", parent, size);
    // With the pivot on the top edge, a change of height moves the bottom edge only.
    rt.SetPivot({0.5f, 1});
    auto& text = rt.gameObject().AddComponent<engine::UiText>(words);
    text.fontSize = 20;
    return text;
  }
  // Each word ends in a space, which gives the wrapping a place to break.
  static std::string Words(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "word ";
    return out;
  }
};

TEST_F(ContentSizeFitterTest, ATextTakesTheHeightOfItsWrappedLinesAndKeepsItsTop) {
  struct Case {
    const char* name;
    int words;
    bool enabled;
  };
  // The last case has as many words as the second, so a disabled fitter that still acted would
  // show as a height other than 40.
  const Case cases[] = {{"one line", 1, true}, {"many lines", 60, true}, {"fitter off", 60, false}};
  engine::Canvas& canvas = AddCanvas("Canvas");
  for (const Case& c : cases) {
    engine::UiText& text = Text(canvas.transform(), Words(c.words), {200, 40});
    auto& fitter = text.gameObject().AddComponent<ContentSizeFitter>();
    // The vertical fit alone is set, so the width stays at 200 and decides where the lines wrap.
    fitter.verticalFit = FitMode::PreferredSize;
    fitter.SetEnabled(c.enabled);
    // The pivot is at the top, so this y is the position of the top edge; it is read before the
    // frame that resizes the text.
    const float top = text.rectTransform().anchoredPosition().y;
    Step();
    const Vec2 size = text.rectTransform().size();
    EXPECT_FLOAT_EQ(size.x, 200) << c.name << ": the width is not fitted";
    EXPECT_FLOAT_EQ(size.y, c.enabled ? text.PreferredSize().y : 40) << c.name;
    if (c.words > 1 && c.enabled) {
      EXPECT_GT(size.y, 100) << c.name << " wraps onto many lines";
    }
    EXPECT_FLOAT_EQ(text.rectTransform().anchoredPosition().y, top) << c.name << ": it grows down from its top";
    // Takes this case's text out of play before the next one is added to the same canvas.
    text.gameObject().SetActive(false);
  }
}

TEST_F(ContentSizeFitterTest, AScrollContentGrowsToItsFittedTextAndItsPadding) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& viewport = AddElement("Viewport", canvas.transform(), {220, 100});
  engine::RectTransform& content = AddElement("Content", viewport.transform(), {220, 100});
  content.SetPivot({0.5f, 1});
  auto& column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // Left, right, top, bottom. Across, 220 less 10 and 10 leaves the text's 200; down, 6 and 8 are
  // the 14 added to the text height below.
  column.padding = {10, 10, 6, 8};
  auto& contentFitter = content.gameObject().AddComponent<ContentSizeFitter>();
  contentFitter.verticalFit = FitMode::PreferredSize;
  engine::UiText& text = Text(content.transform(), Words(80), {200, 30});
  auto& textFitter = text.gameObject().AddComponent<ContentSizeFitter>();
  // The fitters are nested: the content's height depends on the text's fitted height, and one
  // frame has to settle both.
  textFitter.verticalFit = FitMode::PreferredSize;
  Step();
  const float lines = text.PreferredSize().y;
  EXPECT_FLOAT_EQ(text.rectTransform().size().y, lines) << "the group lays the text out at its fitted height";
  EXPECT_FLOAT_EQ(content.size().y, lines + 6 + 8) << "taller than the viewport: it scrolls";
  EXPECT_GT(content.size().y, viewport.size().y);

  // A plain field write with no layout call after it; the next frame must shrink the text and then
  // the content around it.
  text.text = "word";
  Step();
  EXPECT_FLOAT_EQ(content.size().y, text.PreferredSize().y + 14) << "and shrinks with a shorter text";
}

}  // namespace
}  // namespace nembrix::testing
