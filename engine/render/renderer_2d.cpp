/*
 * Composes a frame from the world and then the overlays, and either presents it or saves it as a
 * PNG. Both paths draw the same way: the main camera gives the background colour and the
 * world-to-screen matrix, renderers follow in draw order, and overlays go on top. Each renderer
 * and overlay opens its own backend layer.
 */
#include "engine/render/renderer_2d.h"

#include "engine/core/context.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/renderer.h"
#include "engine/util/log.h"

namespace engine {

Renderer2D::Renderer2D(Context& context, std::unique_ptr<RenderBackend> backend)
    : Subsystem(context), backend_(std::move(backend)) {}

Renderer2D::~Renderer2D() = default;

void Renderer2D::Render() {
  DrawFrame();
  backend_->Present();
}

void Renderer2D::DrawFrame() {
  Camera* camera = Camera::main(context());
  if (!camera) {
    backend_->BeginFrame(Color::Black());
    // Before the first scene there is nothing to draw; a world with renderers needs a camera.
    if (!warned_.contains("no camera") && !CollectDrawOrder(context(), sortingLayers_).empty()) {
      warned_.insert("no camera");
      log::Warning("No camera: the world is not drawn");
    }
  } else if (backend_->drawsPixels()) {
    backend_->BeginFrame(camera->backgroundColor);
    DrawContext draw(*backend_, sprites_, camera->WorldToScreenMatrix(), camera->pixelsPerUnit(), warned_);
    for (Renderer* renderer : CollectDrawOrder(context(), sortingLayers_)) {
      backend_->BeginLayer();
      renderer->Draw(draw);
    }
  }
  // Identity matrix and one pixel per unit: overlay coordinates are already screen pixels.
  DrawContext screen(*backend_, sprites_, Affine2{}, 1, warned_);
  for (ScreenOverlay* overlay : overlays_) {
    backend_->BeginLayer();
    overlay->DrawOverlay(screen);
  }
  backend_->SetClipRect(std::nullopt);
  backend_->EndFrame();
}

// Reads the frame without presenting it, since SDL leaves the back buffer undefined after a
// present.
bool Renderer2D::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  DrawFrame();
  const auto pixels = backend_->ReadPixels();
  if (!pixels) {
    if (error) *error = "this renderer keeps no pixels (no window and no offscreen surface)";
    return false;
  }
  return pixels->SavePng(path, error);
}

}  // namespace engine
