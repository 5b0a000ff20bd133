#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/log.h"

namespace engine {

namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

class SdlRenderBackend final : public RenderBackend {
 public:
  SdlRenderBackend(const SdlRenderBackendDef& def, SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
      : size_(def.size), fontDirectory_(def.fontDirectory), window_(window), surface_(surface), renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log::Warning("Text is off: SDL_ttf failed to start: {}", TTF_GetError());
  }

  ~SdlRenderBackend() override {
    for (auto& [key, entry] : textCache_) SDL_DestroyTexture(entry.texture);
    for (auto& [key, font] : fonts_)
      if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  ScreenSize size() const override { return size_; }

  void BeginFrame(Color clear) override {
    ++frame_;
    EvictUnusedText();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  }

  void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices) override {
    if (vertices.empty() || indices.empty()) return;
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
      scratch_[i] = SDL_Vertex{{vertices[i].position.x, vertices[i].position.y}, ToSdl(vertices[i].color), {0, 0}};
    indexScratch_.assign(indices.begin(), indices.end());
    SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()), indexScratch_.data(),
                       static_cast<int>(indexScratch_.size()));
  }

  void DrawText(const TextDraw& text) override {
    if (text.text.empty()) return;
    const CachedText* cached = RenderedText(text);
    if (!cached) return;
    const SDL_Color c = ToSdl(text.color);
    SDL_SetTextureColorMod(cached->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(cached->texture, c.a);
    SDL_FRect dst{text.anchor.x, text.anchor.y - cached->height * 0.5f, static_cast<float>(cached->width),
                  static_cast<float>(cached->height)};
    if (text.align == TextAlign::kCenter) dst.x -= dst.w * 0.5f;
    if (text.align == TextAlign::kRight) dst.x -= dst.w;
    SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
  }

  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) const override {
    TTF_Font* font = Font(bold, std::max(1, static_cast<int>(pixelSize + 0.5f)));
    if (!font) return RenderBackend::MeasureText(text, pixelSize, bold);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return RenderBackend::MeasureText(text, pixelSize, bold);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  void SetClipRect(const std::optional<ScreenRect>& rect) override {
    if (!rect) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    // Whole pixels that the rectangle covers at least half of, as the rasteriser fills them.
    const int x0 = static_cast<int>(std::lround(rect->x)), y0 = static_cast<int>(std::lround(rect->y));
    const int x1 = static_cast<int>(std::lround(rect->x + rect->width));
    const int y1 = static_cast<int>(std::lround(rect->y + rect->height));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  void Present() override {
    if (window_) SDL_RenderPresent(renderer_);
  }

  std::optional<Image> ReadPixels() override {
    Image image(size_.width, size_.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), size_.width * 4) != 0) {
      log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
      return std::nullopt;
    }
    return image;
  }

 private:
  // A line of text drawn once in white, tinted at each draw; kept while it is in use.
  struct CachedText {
    SDL_Texture* texture;
    int width, height;
    std::uint64_t lastUsed;
  };
  static constexpr std::uint64_t kTextKeepFrames = 120;
  static constexpr std::size_t kTextCacheLimit = 4096;

  const CachedText* RenderedText(const TextDraw& text) {
    const int pixelSize = std::max(1, static_cast<int>(text.pixelSize + 0.5f));
    std::string key = std::to_string(pixelSize);
    key += text.bold ? 'b' : 'r';
    key += text.text;
    if (auto it = textCache_.find(key); it != textCache_.end()) {
      it->second.lastUsed = frame_;
      return &it->second;
    }
    TTF_Font* font = Font(text.bold, pixelSize);
    if (!font) return nullptr;
    const std::string utf8(text.text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, rendered);
    const CachedText entry{texture, rendered->w, rendered->h, frame_};
    SDL_FreeSurface(rendered);
    if (!texture) return nullptr;
    return &textCache_.emplace(std::move(key), entry).first->second;
  }

  void EvictUnusedText() {
    // A sweep every second or so; at once when the cache has grown too big.
    if (frame_ % 60 != 0 && textCache_.size() < kTextCacheLimit) return;
    const std::uint64_t keep = textCache_.size() < kTextCacheLimit ? kTextKeepFrames : 1;
    std::erase_if(textCache_, [&](auto& item) {
      if (frame_ - item.second.lastUsed <= keep) return false;
      SDL_DestroyTexture(item.second.texture);
      return true;
    });
  }

  // Fonts open lazily; measuring (const to callers) may open one.
  TTF_Font* Font(bool bold, int pixelSize) const {
    if (!ttfReady_) return nullptr;
    const auto key = std::make_pair(bold, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const auto path = fontDirectory_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font && !fontMissingLogged_) {
      fontMissingLogged_ = true;
      log::Warning("Text is off: cannot open the font {}: {}", path.string(), TTF_GetError());
    }
    fonts_[key] = font;
    return font;
  }

  ScreenSize size_;
  std::filesystem::path fontDirectory_;
  SDL_Window* window_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  mutable bool fontMissingLogged_ = false;
  mutable std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, CachedText> textCache_;
  std::uint64_t frame_ = 0;
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> indexScratch_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenRenderBackend(const SdlRenderBackendDef& def, std::string* error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, def.size.width, def.size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SetError(error, SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderBackend>(def, nullptr, surface, renderer);
}

std::unique_ptr<RenderBackend> CreateWindowRenderBackend(const SdlRenderBackendDef& def, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  // With no display SDL falls back to its offscreen or dummy driver: that is no window, unless asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SetError(error, "SDL found only its '" + driver + "' video driver");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        def.size.width, def.size.height, SDL_WINDOW_SHOWN);
  if (!window) {
    SetError(error, SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    SetError(error, SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Draw in game pixels whatever the window's real size; SDL maps the mouse too.
  SDL_RenderSetLogicalSize(renderer, def.size.width, def.size.height);
  return std::make_unique<SdlRenderBackend>(def, window, nullptr, renderer);
}

}  // namespace engine
