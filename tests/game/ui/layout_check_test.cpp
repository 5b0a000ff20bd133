// The layout checker run over every gallery picture: a text that cannot fit
// its box even at the kit's smallest size, and so shows cut short, is found;
// a text that fits, once shrunk or as it stands, is not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/ui/ui.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_style.h"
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

}  // namespace
}  // namespace game
