// The layout checker run over every gallery picture: a text that cannot fit
// its box even at the kit's smallest size, and so shows cut short, is found;
// a text that fits, once shrunk or as it stands, is not. Two texts drawn over
// each other are found by their inks, unless a panel drawn between hides one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/ui/ui.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
#include "game/ui/kit/rounded_box.h"
#include "tests/game/ui/gallery.h"
#include "tests/game/ui/layout_check.h"

namespace game {
namespace {

struct LabelCase {
  const char* what;
  const char* text;
  engine::Vec2 box;
  float size;
  bool cut;
};

class TextsCutShortCheck : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TextsCutShortCheck, FindsOnlyATextThatDoesNotFitAtItsSmallestSize) {
  const LabelCase& c = GetParam();
  GalleryRun run;
  TestApp& app = Open(run, false);
  engine::Transform& sheet = SheetCanvas(app.ctx());
  kit::AddLabel(app.ctx(), "Label", sheet, kit::Sized(c.box), c.text, c.size);
  app.step(2);
  engine::Ui& ui = *app.ctx().GetSubsystem<engine::Ui>();
  const std::vector<std::string> found = TextsCutShort(ui);
  EXPECT_EQ(found.size(), c.cut ? 1u : 0u) << ::testing::PrintToString(found);
  EXPECT_EQ(TextsOutsideTheirBox(ui), std::vector<std::string>{}) << "a cut text still keeps to its box";
}

INSTANTIATE_TEST_SUITE_P(
    Labels, TextsCutShortCheck,
    ::testing::Values(LabelCase{"BandLabelWithRoom", "x1.5", {38, 30}, kit::type::kCaption, false},
                      LabelCase{"BandLabelOnANarrowBand", "x1.5", {18, 30}, kit::type::kCaption, true},
                      LabelCase{"ShrunkToFit", "Letters and digits, 4 or more", {200, 24}, kit::type::kHeading, false},
                      LabelCase{"WrappedToFit", "Letters and digits, 4 or more", {150, 44}, kit::type::kCaption, false},
                      LabelCase{"TooLongForItsLine", "Letters and digits, 4 or more", {80, 16}, kit::type::kCaption,
                                true}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.what); });

struct OverlapCase {
  const char* what;
  /// Where the second text sits from the first; both rects are 200 wide, so they always meet.
  engine::Vec2 offset;
  /// The opacity of a box drawn over the first text and under the second; 0 for none.
  float between;
  bool found;
};

class OverlappingTextsCheck : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingTextsCheck, FindsTextsWhoseInksMeetWhereBothShow) {
  const OverlapCase& c = GetParam();
  GalleryRun run;
  TestApp& app = Open(run, false);
  engine::Transform& sheet = SheetCanvas(app.ctx());
  kit::AddLabel(app.ctx(), "Name", sheet, kit::Sized({200, 20}), "Screws", kit::type::kCaption);
  if (c.between > 0)
    kit::AddBox(app.ctx(), "Panel", sheet, kit::Sized({300, 120}), engine::Color::White().WithAlpha(c.between),
                engine::Color::White().WithAlpha(c.between));
  kit::AddLabel(app.ctx(), "Status", sheet, {{0.5f, 0.5f}, c.offset, {200, 20}}, "14h 59m", kit::type::kCaption);
  app.step(2);
  const std::vector<std::string> found = OverlappingTexts(*app.ctx().GetSubsystem<engine::Ui>());
  EXPECT_EQ(found.size(), c.found ? 1u : 0u) << ::testing::PrintToString(found);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OverlappingTextsCheck,
    ::testing::Values(OverlapCase{"OneOverTheOther", {0, 6}, 0, true},
                      OverlapCase{"StackedInLines", {0, 22}, 0, false},
                      OverlapCase{"RectsMeetInksApart", {120, 0}, 0, false},
                      OverlapCase{"HiddenUnderAPanel", {0, 6}, 1, false},
                      OverlapCase{"ShowingThroughADim", {0, 6}, 0.3f, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
