// Layers that drew the same as last frame come from a kept picture: the frame must look
// as if every layer had been rasterised again, whatever moved around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sdl_render_backend.h"

namespace nembrix::testing {
namespace {

using engine::Color;
using engine::RenderBackend;
using engine::RenderVertex;

// Each call makes a separate 64 x 64 backend, so a picture kept by one is never at hand in
// another. The fonts come from the source tree, whatever directory the test runs in.
std::unique_ptr<RenderBackend> Backend() {
  engine::SdlRenderBackendDef def;
  def.size = {64, 64};
  def.fontDirectory = std::string(NEMBRIX_SOURCE_DIR) + "/assets/fonts";
  std::string error;
  auto backend = engine::CreateOffscreenRenderBackend(def, &error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

void Box(RenderBackend& backend, float x, float y, float size, Color color) {
  const std::array<RenderVertex, 4> v{RenderVertex{{x, y}, color}, RenderVertex{{x + size, y}, color},
                                      RenderVertex{{x + size, y + size}, color}, RenderVertex{{x, y + size}, color}};
  // Two triangles share the diagonal from corner 0 to corner 2.
  const std::array<std::uint32_t, 6> i{0, 1, 2, 0, 2, 3};
  backend.DrawTriangles(v, i);
}

// A triangle fan: not an axis-aligned box, so it goes through the triangle rasteriser.
void Diamond(RenderBackend& backend, float cx, float cy, float r, Color color) {
  // Vertex 0 is the centre, so rim point k is stored at index k + 1.
  std::vector<RenderVertex> v{{{cx, cy}, color}};
  std::vector<std::uint32_t> i;
  for (int k = 0; k < 40; ++k) {
    const float a = static_cast<float>(k) * 6.2831853f / 40;
    v.push_back({{cx + r * std::cos(a), cy + r * std::sin(a)}, color});
    // The modulo closes the fan: k = 38 joins rim vertices 39 and 40, and k = 39 joins 40 back to
    // 1.
    i.insert(i.end(), {0u, static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>((k + 1) % 40 + 1)});
  }
  backend.DrawTriangles(v, i);
}

// One frame of layers; `frame` moves whatever the case moves.
using Scene = std::function<void(RenderBackend&, int frame)>;

// Finishes a frame without reading it, which is what the unread frames below need; Draw adds the
// read.
void End(RenderBackend& backend, const Scene& scene, int frame) {
  backend.BeginFrame(Color{0.1f, 0.2f, 0.3f});
  scene(backend, frame);
  // Drops any clip the scene left set before the frame closes.
  backend.SetClipRect(std::nullopt);
  backend.EndFrame();
}

engine::Image Draw(RenderBackend& backend, const Scene& scene, int frame) {
  End(backend, scene, frame);
  // A failed read becomes an empty image, which the tests' size check catches when the other image
  // has pixels.
  return backend.ReadPixels().value_or(engine::Image{});
}

// The worst single channel, not a sum: (10, 20, 30) against (12, 19, 30) gives 2. Alpha is not
// compared. `b` is indexed by the size of `a`, so callers check that the sizes match first.
int LargestDifference(const engine::Image& a, const engine::Image& b) {
  int largest = 0;
  for (std::size_t p = 0; p < a.pixels().size(); ++p) {
    const auto& x = a.pixels()[p];
    const auto& y = b.pixels()[p];
    largest = std::max({largest, std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b)});
  }
  return largest;
}

// The name becomes part of the gtest name, so it must be unique and hold only characters gtest
// accepts there.
struct StillCase {
  const char* name;
  Scene scene;
};

class StillLayers : public ::testing::TestWithParam<StillCase> {};

// Frames 1 to 6 on one backend, against each frame drawn alone on a fresh backend.
TEST_P(StillLayers, LookAsIfDrawnAgain) {
  // Made outside the loop so that pictures kept from one frame can be reused in the next; the
  // fresh backend inside the loop has no earlier frame to reuse.
  auto kept = Backend();
  for (int frame = 1; frame <= 6; ++frame) {
    const engine::Image ours = Draw(*kept, GetParam().scene, frame);
    auto fresh = Backend();
    const engine::Image direct = Draw(*fresh, GetParam().scene, frame);
    ASSERT_EQ(ours.pixels().size(), direct.pixels().size());
    EXPECT_LE(LargestDifference(ours, direct), 2) << "frame " << frame;
  }
}

// An offscreen frame is drawn only when read: a frame read after frames nobody read,
// some of which changed a layer, still looks as if drawn alone.
TEST_P(StillLayers, LookAsIfDrawnAgainWhenOnlyEveryThirdFrameIsRead) {
  auto kept = Backend();
  for (int frame = 1; frame <= 12; ++frame) {
    // Frames 3, 6, 9 and 12 are read. The changes the cases make at frame 4 therefore land in a
    // frame nobody reads, and must still show in frame 6.
    if (frame % 3 != 0) {
      End(*kept, GetParam().scene, frame);
      continue;
    }
    const engine::Image ours = Draw(*kept, GetParam().scene, frame);
    auto fresh = Backend();
    const engine::Image direct = Draw(*fresh, GetParam().scene, frame);
    ASSERT_EQ(ours.pixels().size(), direct.pixels().size());
    EXPECT_LE(LargestDifference(ours, direct), 2) << "frame " << frame;
  }
}

// The half-transparent box starts at 30 and the diamond reaches 38, so they overlap and a wrong
// layer order or a double blend would change pixels.
void StillBackground(RenderBackend& b) {
  b.BeginLayer();
  Diamond(b, 20, 20, 18, Color{0.9f, 0.8f, 0.1f});
  b.BeginLayer();
  Box(b, 30, 30, 30, Color{0.2f, 0.7f, 0.3f, 0.5f});
}

// Translucent, clipped, with text: a popup's still parts.
void StillUi(RenderBackend& b) {
  b.BeginLayer();
  // The clip cuts into the diamond, which would otherwise reach 54 across and 62 down.
  b.SetClipRect(engine::ScreenRect{4, 4, 40, 56});
  Diamond(b, 32, 40, 22, Color{1, 1, 1, 0.6f});
  b.BeginLayer();
  engine::TextDraw text;
  text.text = "Level 11";
  text.pixelSize = 14;
  text.anchor = {32, 12};
  b.DrawText(text);
  b.SetClipRect(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillLayers,
    ::testing::Values(
        StillCase{"EverythingStill", [](RenderBackend& b, int) { StillBackground(b), StillUi(b); }},
        StillCase{"AMovingPieceBetweenStillLayers",
                  [](RenderBackend& b, int frame) {
                    StillBackground(b);
                    b.BeginLayer();
                    // The centre moves 5 pixels a frame, from x = 15 in frame 1 to 70 in frame 12,
                    // where the left edge at 62 is still on the surface.
                    Diamond(b, 10.f + 5.f * static_cast<float>(frame), 30, 8, Color{0.8f, 0.1f, 0.1f, 0.8f});
                    StillUi(b);
                  }},
        StillCase{"AStillLayerThatChangesOnce",
                  [](RenderBackend& b, int frame) {
                    StillBackground(b);
                    b.BeginLayer();
                    // Blue up to frame 3 and magenta from frame 4 on, so the layer is still both
                    // before and after its one change.
                    Diamond(b, 40, 20, 12, frame < 4 ? Color{0, 0, 1} : Color{1, 0, 1});
                    StillUi(b);
                  }},
        StillCase{"ALayerThatComesAndGoes",
                  [](RenderBackend& b, int frame) {
                    StillBackground(b);
                    // With this layer present the two layers of StillUi move from third and fourth
                    // to fourth and fifth, so the same drawing turns up at another place in the
                    // order.
                    if (frame % 3 == 0) {
                      b.BeginLayer();
                      Box(b, 0, 0, 20, Color{1, 0, 0});
                    }
                    StillUi(b);
                  }},
        StillCase{"TheBackgroundColourChanges",
                  [](RenderBackend& b, int frame) {
                    // Drawn before the first BeginLayer and over the whole surface, in frame 4
                    // only; frame 5 must show the clear colour again.
                    if (frame == 4) Box(b, 0, 0, 64, Color{0, 0, 0});
                    StillBackground(b), StillUi(b);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
