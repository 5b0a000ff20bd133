#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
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
    SDL_SetRenderDrawBlendMode(renderer_, blendMode_);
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
    // The software rasteriser blends a triangle through a scratch surface of its box: only
    // translucent triangles pay for that. Runs keep the triangles' order.
    const std::size_t triangles = indexScratch_.size() / 3;
    std::size_t runStart = 0;
    for (std::size_t t = 0; t < triangles;) {
      const bool opaque = Opaque(t);
      if (opaque && t + 1 < triangles) {
        if (const auto rect = AxisAlignedRect(t)) {
          DrawRun(runStart, t, Opaque(runStart));
          FillRect(*rect, scratch_[indexScratch_[3 * t]].color);
          t += 2;
          runStart = t;
          continue;
        }
      }
      if (t > runStart && opaque != Opaque(runStart)) {
        DrawRun(runStart, t, Opaque(runStart));
        runStart = t;
      }
      ++t;
    }
    if (runStart < triangles) DrawRun(runStart, triangles, Opaque(runStart));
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
    const int size = std::max(1, static_cast<int>(pixelSize + 0.5f));
    // Labels measure the same strings every frame: each string and size is shaped once.
    std::string key = TextKey(text, size, bold);
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    TTF_Font* font = Font(bold, size);
    if (!font) return RenderBackend::MeasureText(text, pixelSize, bold);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return RenderBackend::MeasureText(text, pixelSize, bold);
    if (measured_.size() >= kTextCacheLimit) measured_.clear();
    const Vec2 measured{static_cast<float>(w), static_cast<float>(h)};
    measured_.emplace(std::move(key), measured);
    return measured;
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
  bool Opaque(std::size_t triangle) const {
    const int* corner = &indexScratch_[3 * triangle];
    return scratch_[corner[0]].color.a == 255 && scratch_[corner[1]].color.a == 255 && scratch_[corner[2]].color.a == 255;
  }

  // Two triangles of one colour that make an axis-aligned rectangle, as a rectangle drawn
  // as two fans or strips does: whole pixels whose centres it covers.
  std::optional<SDL_Rect> AxisAlignedRect(std::size_t first) const {
    const int* corner = &indexScratch_[3 * first];
    const SDL_Color c = scratch_[corner[0]].color;
    float xs[2], ys[2];
    int nx = 0, ny = 0;
    for (int k = 0; k < 6; ++k) {
      const SDL_Vertex& v = scratch_[corner[k]];
      if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return std::nullopt;
      if (!Collect(xs, nx, v.position.x) || !Collect(ys, ny, v.position.y)) return std::nullopt;
    }
    if (nx != 2 || ny != 2) return std::nullopt;
    // Both triangles hold the rectangle's diagonal and one corner off it each: every corner is used.
    std::array<bool, 4> used{};
    for (int k = 0; k < 6; ++k) {
      const SDL_Vertex& v = scratch_[corner[k]];
      used[(v.position.x == xs[1] ? 1 : 0) + (v.position.y == ys[1] ? 2 : 0)] = true;
    }
    if (used != std::array<bool, 4>{true, true, true, true} || !SharesDiagonal(corner)) return std::nullopt;
    const auto pixel = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const int x0 = pixel(std::min(xs[0], xs[1])), x1 = pixel(std::max(xs[0], xs[1]));
    const int y0 = pixel(std::min(ys[0], ys[1])), y1 = pixel(std::max(ys[0], ys[1]));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // Two distinct values at most.
  static bool Collect(float (&values)[2], int& count, float v) {
    for (int i = 0; i < count; ++i)
      if (values[i] == v) return true;
    if (count == 2) return false;
    values[count++] = v;
    return true;
  }

  // The two triangles share exactly two corners, and those are opposite corners.
  bool SharesDiagonal(const int* corner) const {
    int shared[2];
    int n = 0;
    for (int a = 0; a < 3; ++a)
      for (int b = 3; b < 6; ++b)
        if (SamePoint(corner[a], corner[b])) {
          if (n == 2) return false;
          shared[n++] = corner[a];
        }
    if (n != 2) return false;
    const SDL_FPoint p = scratch_[shared[0]].position, q = scratch_[shared[1]].position;
    return p.x != q.x && p.y != q.y;
  }

  bool SamePoint(int a, int b) const {
    return scratch_[a].position.x == scratch_[b].position.x && scratch_[a].position.y == scratch_[b].position.y;
  }

  void SetBlend(bool opaque) {
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode != blendMode_) SDL_SetRenderDrawBlendMode(renderer_, blendMode_ = mode);
  }

  void DrawRun(std::size_t firstTriangle, std::size_t endTriangle, bool opaque) {
    if (endTriangle <= firstTriangle) return;
    SetBlend(opaque);
    SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()),
                       indexScratch_.data() + 3 * firstTriangle, static_cast<int>(3 * (endTriangle - firstTriangle)));
  }

  void FillRect(const SDL_Rect& rect, SDL_Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SetBlend(true);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
  }

  // A line of text drawn once in white, tinted at each draw; kept while it is in use.
  struct CachedText {
    SDL_Texture* texture;
    int width, height;
    std::uint64_t lastUsed;
  };
  static constexpr std::uint64_t kTextKeepFrames = 120;
  static constexpr std::size_t kTextCacheLimit = 4096;

  static std::string TextKey(std::string_view text, int pixelSize, bool bold) {
    std::string key = std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += text;
    return key;
  }

  const CachedText* RenderedText(const TextDraw& text) {
    const int pixelSize = std::max(1, static_cast<int>(text.pixelSize + 0.5f));
    std::string key = TextKey(text.text, pixelSize, text.bold);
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
  mutable std::unordered_map<std::string, Vec2> measured_;
  std::uint64_t frame_ = 0;
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> indexScratch_;
  SDL_BlendMode blendMode_ = SDL_BLENDMODE_BLEND;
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
