#pragma once
// The rendering service: each frame it draws every visible renderer, in
// draw order, through the main camera onto its backend.

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include "engine/core/subsystem.h"
#include "engine/fwd.h"
#include "engine/render/render_backend.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_registry.h"

namespace engine {

/// Drawn over the world each frame, in screen pixels, in the order the
/// overlays were added to the renderer (the UI's canvases).
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  /// Draws through `screen`, whose world space is screen pixels.
  virtual void DrawOverlay(DrawContext& screen) = 0;
};

class Renderer2D : public Subsystem {
 public:
  Renderer2D(Context& context, std::unique_ptr<RenderBackend> backend);
  ~Renderer2D() override;

  /// The screen in pixels.
  ScreenSize screenSize() const { return backend_->size(); }

  /// Enabled cameras, in the order they were enabled (cameras keep this up to date).
  const std::vector<Camera*>& cameras() const { return cameras_; }
  void AddCamera(Camera& camera) { cameras_.push_back(&camera); }
  void RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }
  /// Overlays join while they live; the renderer does not own them.
  void AddOverlay(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }
  void RemoveOverlay(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }
  SpriteRegistry& sprites() { return sprites_; }
  SortingLayers& sortingLayers() { return sortingLayers_; }
  RenderBackend& backend() { return *backend_; }

  /// Frame loop: draws and presents the frame.
  void Render() override;
  /// Asks for the next frame's pixels, read once it is drawn and before it is shown.
  void RequestFrameCapture() { captureRequested_ = true; }
  /// The pixels the last request read, once; nothing when none were read (a backend keeping none).
  std::optional<Image> TakeCapturedFrame();
  /// Draws the scene as it stands (the last frame's state) and writes it as a PNG.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);

 private:
  void DrawFrame();

  std::unique_ptr<RenderBackend> backend_;
  SpriteRegistry sprites_;
  SortingLayers sortingLayers_;
  std::set<std::string, std::less<>> warned_;
  std::vector<Camera*> cameras_;
  std::vector<ScreenOverlay*> overlays_;
  bool captureRequested_ = false;
  std::optional<Image> captured_;
};

}  // namespace engine
