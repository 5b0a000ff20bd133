#pragma once
// A small UI scene for tests: the engine app with input, a renderer (null,
// or an offscreen surface for pixel tests), the UI and its event system, a
// stepped clock and helpers to build canvases and elements.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tests/engine/render/offscreen_scene.h"

namespace nembrix::testing {

class UiScene : public ::testing::Test {
 protected:
  /// A 360 x 640 screen on the null backend.
  UiScene() : UiScene(false, {360, 640}) {}
  /// `script` plays through a ScriptedInput whose clicks find elements through the UI.
  UiScene(bool offscreen, engine::ScreenSize screen, engine::InputScript script = {});

  engine::App& app() { return *app_; }
  engine::Context& ctx() { return app_->context(); }
  engine::Input& input() { return *input_; }
  engine::Ui& ui() { return *ui_; }
  engine::EventSystem& events() { return *events_; }
  engine::Renderer2D& renderer() { return *renderer_; }

  /// A root canvas at a sort order.
  engine::Canvas& AddCanvas(const std::string& name, int order = 0);
  /// An element of `size` whose centre sits at `center` (parent's centre-relative units).
  engine::RectTransform& AddElement(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                                    engine::Vec2 center = {0, 0});
  /// Runs frames of 1/60 s.
  void Step(int frames = 1);
  /// A tap at a screen point: its press in the next frame, its release in the one after.
  void Tap(engine::Vec2 screen);
  /// Runs a frame and reads its pixels (offscreen scenes).
  engine::Image Frame();

 private:
  std::unique_ptr<engine::App> app_;
  engine::Input* input_ = nullptr;
  engine::Renderer2D* renderer_ = nullptr;
  engine::Ui* ui_ = nullptr;
  engine::EventSystem* events_ = nullptr;
};

/// An offscreen 360 x 640 scene for pixel tests.
class UiPixelScene : public UiScene {
 protected:
  UiPixelScene() : UiScene(true, {360, 640}) {}
};

}  // namespace nembrix::testing
