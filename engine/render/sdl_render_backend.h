#pragma once
// The SDL2 backends: a window, or an offscreen software surface that needs
// no display at all (screenshots and pixel tests use this one only).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

struct SdlRenderBackendDef {
  ScreenSize size;
  /// Holds DejaVuSans.ttf and DejaVuSans-Bold.ttf; without them text is skipped (logged once).
  std::filesystem::path fontDirectory;
  /// Window title.
  std::string title;
};

/// A software renderer on a memory surface; null with `error` set on failure.
std::unique_ptr<RenderBackend> CreateOffscreenRenderBackend(const SdlRenderBackendDef& def, std::string* error);

/// A window with its renderer; null with `error` set when there is no display.
std::unique_ptr<RenderBackend> CreateWindowRenderBackend(const SdlRenderBackendDef& def, std::string* error);

}  // namespace engine
