/*
 * Records a frame's drawing as layers and turns it into SDL calls at the frame's end, into a
 * window or an offscreen surface. Calls between BeginFrame and EndFrame only fill the recording;
 * EndFrame splits it into runs, drawn at once for a window and on ReadPixels for a surface. On a
 * surface, runs that did not change can be put back from stored pixels, while the others are
 * replayed layer by layer through shared scratch arrays. Text goes through a texture cache aged by
 * frame number. The two factory functions at the end build the SDL objects and hand them to the
 * backend, which frees them.
 */
#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/recorded_layers.h"
#include "engine/util/log.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) { return {ToColorByte(c.r), ToColorByte(c.g), ToColorByte(c.b), ToColorByte(c.a)}; }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

class SdlRenderBackend final : public RenderBackend {
 public:
  // Takes ownership of the window, surface and renderer. The blend mode is set here so that SDL's
  // state and `blendMode_` agree from the start, which SetBlend relies on to skip calls.
  SdlRenderBackend(const SdlRenderBackendDef& def, SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
      : size_(def.size), fontDirectory_(def.fontDirectory), window_(window), surface_(surface), renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, blendMode_);
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log::Warning("Text is off: SDL_ttf failed to start: {}", TTF_GetError());
  }

  // Textures go before the renderer that made them, fonts before TTF_Quit, and the renderer before
  // the surface or window it draws to. The font map can hold nulls for fonts that did not open.
  ~SdlRenderBackend() override {
    for (auto& [key, entry] : textCache_) SDL_DestroyTexture(entry.texture);
    if (target_) SDL_DestroyTexture(target_);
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

  // Drawing is recorded and drawn at the frame's end, when it is known which layers drew
  // the same as last frame. Without a window nobody sees a frame until its pixels are read,
  // so an offscreen frame is drawn then, if ever.
  void BeginFrame(Color clear) override {
    ++frame_;
    // Runs are positions in the recorded layers, which Begin is about to retire, so runs nobody
    // read must go first.
    unseen_.reset();
    EvictUnusedText();
    recorded_.Begin();
    const SDL_Color c = ToSdl(clear);
    recorded_.Clear(c.r, c.g, c.b);
  }

  void BeginLayer() override { recorded_.BeginLayer(); }

  void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const std::uint32_t> indices) override {
    recorded_.Triangles(vertices, indices);
  }

  void DrawText(const TextDraw& text) override { recorded_.Text(text); }

  void SetClipRect(const std::optional<ScreenRect>& rect) override { recorded_.Clip(rect); }

  void EndFrame() override {
    auto runs = recorded_.End();
    if (window_)
      Draw(runs);
    else
      unseen_ = std::move(runs);
  }

  Vec2 MeasureText(std::string_view text, float pixelSize, bool bold) const override {
    // Rounded just as RenderedText does, so text is measured with the font size it is drawn with:
    // 15.5 becomes 16, and 0.2 is raised to 1.
    const int size = std::max(1, static_cast<int>(pixelSize + 0.5f));
    // Labels measure the same strings every frame: each string and size is shaped once.
    std::string key = TextKey(text, size, bold);
    if (const auto it = measured_.find(key); it != measured_.end()) return it->second;
    TTF_Font* font = Font(bold, size);
    // Estimates are returned without being cached.
    if (!font) return RenderBackend::MeasureText(text, pixelSize, bold);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return RenderBackend::MeasureText(text, pixelSize, bold);
    // At the limit the whole cache is dropped and fills again from the strings still measured.
    if (measured_.size() >= kTextCacheLimit) measured_.clear();
    const Vec2 measured{static_cast<float>(w), static_cast<float>(h)};
    measured_.emplace(std::move(key), measured);
    return measured;
  }

  void Present() override {
    if (window_) SDL_RenderPresent(renderer_);
  }

  std::optional<Image> ReadPixels() override {
    // The exchange empties `unseen_` before drawing, so a second read in the same frame returns
    // the pixels already there instead of drawing again.
    if (unseen_) Draw(*std::exchange(unseen_, std::nullopt));
    Image image(size_.width, size_.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), size_.width * 4) != 0) {
      log::Error("Cannot read the frame's pixels: {}", SDL_GetError());
      return std::nullopt;
    }
    return image;
  }

 private:
  // Draws a frame's runs, its still ones from the pictures kept of them.
  void Draw(const std::vector<RecordedFrame::Run>& runs) {
    for (const RecordedFrame::Run& run : runs) {
      // A window has no `surface_` to write pixels into, so its runs are replayed every frame.
      if (run.still && surface_ && WorthKeeping(run))
        DrawKept(run);
      else
        Replay(run.begin, run.end);
    }
    // Drops pictures this draw did not use. Offscreen frames that are never read do not get here,
    // so pictures outlive them and Unchanged has to check their age.
    std::erase_if(kept_, [&](const KeptRun& kept) { return kept.lastUsed != recorded_.frame(); });
    SetClipNow(std::nullopt);
  }

  // A run of still layers kept as a picture: the frame's own pixels for a run that starts
  // with the clear, else premultiplied colour over transparency.
  struct KeptRun {
    std::size_t begin = 0, end = 0;
    // Both are frame numbers as RecordedFrame counts them, not this class's `frame_`.
    std::uint64_t builtAt = 0, lastUsed = 0;
    std::vector<std::uint32_t> pixels;
    // Per row, the first and one past the last pixel that is not transparent.
    std::vector<std::pair<int, int>> rows;
  };
  static constexpr std::size_t kKeptRunsLimit = 8;
  // A run this small is cheaper to rasterise than to blend in from a picture.
  static constexpr std::size_t kKeptRunTriangles = 64;

  bool WorthKeeping(const RecordedFrame::Run& run) const {
    // A run from layer 0 includes the opaque clear, so its picture replaces pixels and needs no
    // blending.
    if (run.begin == 0) return true;  // a copy of rows, cheaper than even the clear
    std::size_t triangles = 0;
    for (std::size_t i = run.begin; i < run.end; ++i) {
      if (recorded_.layer(i).hasText()) return true;
      // Triangles add up over the whole run: layers of 40 and 30 reach the limit together.
      triangles += recorded_.layer(i).triangleCount();
    }
    return triangles >= kKeptRunTriangles;
  }

  // Puts a still run into the surface from its picture, making the picture first if there is none.
  // When there is no room or no target, the run is replayed, so the result is drawn either way.
  void DrawKept(const RecordedFrame::Run& run) {
    KeptRun* kept = nullptr;
    for (KeptRun& k : kept_)
      if (k.begin == run.begin && k.end == run.end && Unchanged(k)) kept = &k;
    if (!kept) {
      // A full list does not evict here: the sweep at the end of Draw makes room for a later
      // frame.
      if (kept_.size() >= kKeptRunsLimit) {
        Replay(run.begin, run.end);
        return;
      }
      kept = &kept_.emplace_back();
      if (!Keep(run, *kept)) {
        kept_.pop_back();
        Replay(run.begin, run.end);
        return;
      }
    }
    kept->lastUsed = recorded_.frame();
    // SDL queues its draw calls. Runs below this one must reach the surface before its pixels are
    // read and written directly, or they would land on top.
    SDL_RenderFlush(renderer_);
    auto* frame = static_cast<std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < size_.height; ++y) {
      const auto [x0, x1] = kept->rows[static_cast<std::size_t>(y)];
      if (x0 >= x1) continue;
      // The surface's pitch is in bytes and may exceed four times the width, so the row is found
      // in bytes before the cast. The kept pixels have no such padding.
      auto* to = reinterpret_cast<std::uint32_t*>(frame + static_cast<std::ptrdiff_t>(y) * surface_->pitch);
      const std::uint32_t* from = kept->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width);
      if (run.begin == 0) {
        std::copy(from + x0, from + x1, to + x0);
        continue;
      }
      for (int x = x0; x < x1; ++x) to[x] = Over(from[x], to[x]);
    }
  }

  bool Unchanged(const KeptRun& kept) const {
    // A run can be still against the last frame and yet differ from its picture. With a picture
    // built in frame 7, a change in frame 9 and no frame read in between, frame 10 repeats 9 but
    // must not use the picture. DrawKept matches the run's bounds first, which keeps `i` within
    // the recorded layers.
    for (std::size_t i = kept.begin; i < kept.end; ++i)
      if (recorded_.changedAt(i) >= kept.builtAt) return false;
    return true;
  }

  // Draws the run on its own onto a transparent target and keeps its pixels.
  bool Keep(const RecordedFrame::Run& run, KeptRun& kept) {
    // One screen-sized target serves every picture. If creating it fails it stays null, and the
    // next call tries again.
    if (!target_)
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size_.width, size_.height);
    kept.begin = run.begin;
    kept.end = run.end;
    kept.builtAt = recorded_.frame();
    kept.pixels.assign(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height), 0);
    kept.rows.assign(static_cast<std::size_t>(size_.height), {0, 0});
    // Leaves before the target has been switched, so the caller's Replay goes to the frame itself.
    if (!target_ || SDL_SetRenderTarget(renderer_, target_) != 0) {
      if (!warnedNoTarget_) log::Warning("Still layers are drawn again each frame: {}", SDL_GetError());
      warnedNoTarget_ = true;
      return false;
    }
    SetClipNow(std::nullopt);
    SetBlend(true);
    // Starting from zero colour and alpha, SDL's blending leaves premultiplied colour: red 200 at
    // alpha 128 is stored as about 100 with alpha 128, the form Over expects.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Replay(run.begin, run.end);
    SetClipNow(std::nullopt);
    // Must come before the target is switched back, since it reads whichever target is current.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, kept.pixels.data(), size_.width * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    for (int y = 0; y < size_.height; ++y) {
      // Trims each row: with pixels only in columns 100 to 149 the pair is {100, 150}. In a blank
      // row x0 runs up to the width, giving an empty span that DrawKept skips.
      const std::uint32_t* row = kept.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width);
      int x0 = 0, x1 = size_.width;
      while (x0 < x1 && Alpha(row[x0]) == 0) ++x0;
      while (x1 > x0 && Alpha(row[x1 - 1]) == 0) --x1;
      kept.rows[static_cast<std::size_t>(y)] = {x0, x1};
    }
    return true;
  }

  static std::uint32_t Alpha(std::uint32_t rgba) { return rgba >> 24; }  // RGBA32 bytes: r, g, b, a

  // Premultiplied `top` over `under`, as the layers would have blended drawn one by one.
  static std::uint32_t Over(std::uint32_t top, std::uint32_t under) {
    const std::uint32_t a = Alpha(top);
    if (a == 255) return top;
    if (a == 0) return under;
    const std::uint32_t keep = 255 - a;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t t = (top >> shift) & 0xff, u = (under >> shift) & 0xff;
      // Adding 127 rounds the division to nearest, and the minimum stops rounding from spilling
      // into the next channel. With t 100, alpha 128 and u 200, the lower part is (200 * 127 +
      // 127) / 255 = 100 and the sum 200. Alpha takes the same path, so 128 over 255 stays 255.
      out |= std::min<std::uint32_t>(255, t + (u * keep + 127) / 255) << shift;
    }
    return out;
  }

  void Replay(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) ReplayLayer(recorded_.layer(i));
  }

  void ReplayLayer(const RecordedLayer& layer) {
    // A run may begin at any layer, with earlier ones put in from pictures, so the clip comes from
    // the layer itself and not from what was drawn before.
    SetClipNow(layer.clipAtStart);
    // The scratch arrays hold one layer at a time and must be filled before its commands run, as
    // the triangle helpers read only them. SDL takes int indices, hence the second copy.
    scratch_.resize(layer.vertices.size());
    for (std::size_t i = 0; i < layer.vertices.size(); ++i) {
      const RecordedVertex& v = layer.vertices[i];
      scratch_[i] = SDL_Vertex{{v.x, v.y}, SDL_Color{v.r, v.g, v.b, v.a}, {0, 0}};
    }
    indexScratch_.assign(layer.indices.begin(), layer.indices.end());
    for (const RecordedOp& op : layer.ops) {
      switch (op.kind) {
        case RecordedOp::Kind::kClear:
          SetClipNow(std::nullopt);
          SetBlend(true);
          // Alpha is always 255 here, which DrawKept needs to copy the first run's picture without
          // blending.
          SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, 255);
          SDL_RenderClear(renderer_);
          break;
        case RecordedOp::Kind::kTriangles:
          // Commands count indices and the rasteriser counts triangles: first 6 with count 12
          // means triangles 2 up to, not including, 6.
          RasterizeTriangles(op.first / 3, (op.first + op.count) / 3);
          break;
        case RecordedOp::Kind::kText:
          DrawTextNow(op, std::string_view(layer.text).substr(op.first, op.count));
          break;
        case RecordedOp::Kind::kClip:
          SetClipNow(op.clip);
          break;
      }
    }
  }

  void RasterizeTriangles(std::size_t first, std::size_t end) {
    // The software rasteriser blends a triangle through a scratch surface of its box: only
    // translucent triangles pay for that. Runs keep the triangles' order.
    std::size_t runStart = first;
    // Triangles from `runStart` to `t` are waiting and share one opacity. They are drawn when the
    // opacity changes, when a rectangle is found, or at the end. For two translucent triangles
    // followed by an opaque rectangle's pair, the first two are drawn blended, the pair is filled,
    // and the next run starts at 4.
    for (std::size_t t = first; t < end;) {
      const bool opaque = Opaque(t);
      // A rectangle needs the next triangle too, and it must belong to the same command.
      if (opaque && t + 1 < end) {
        if (const auto rect = AxisAlignedRect(t)) {
          // The waiting run lies under the rectangle, so it goes first. It may be empty, which
          // DrawRun ignores.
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
    if (runStart < end) DrawRun(runStart, end, Opaque(runStart));
  }

  void DrawTextNow(const RecordedOp& op, std::string_view text) {
    TextDraw draw;
    draw.text = text;
    draw.pixelSize = op.pixelSize;
    draw.bold = op.bold;
    draw.anchor = op.anchor;
    draw.align = op.align;
    const CachedText* cached = RenderedText(draw);
    if (!cached) return;
    // The tint stays on the texture, and one cached line can be drawn in several colours, so it is
    // set before every copy.
    SDL_SetTextureColorMod(cached->texture, op.r, op.g, op.b);
    SDL_SetTextureAlphaMod(cached->texture, op.a);
    SDL_FRect dst{op.anchor.x, op.anchor.y - cached->height * 0.5f, static_cast<float>(cached->width),
                  static_cast<float>(cached->height)};
    if (op.align == TextAlign::kCenter) dst.x -= dst.w * 0.5f;
    if (op.align == TextAlign::kRight) dst.x -= dst.w;
    SDL_RenderCopyF(renderer_, cached->texture, nullptr, &dst);
  }

  void SetClipNow(const std::optional<ScreenRect>& rect) {
    if (!rect) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    // Whole pixels that the rectangle covers at least half of, as the rasteriser fills them.
    const int x0 = static_cast<int>(std::lround(rect->x)), y0 = static_cast<int>(std::lround(rect->y));
    // Edges are rounded, not the width, so rectangles that touch still touch: x 10.4 with width
    // 5.4 covers pixels 10 to 15, and a neighbour starting at 15.8 begins at 16.
    const int x1 = static_cast<int>(std::lround(rect->x + rect->width));
    const int y1 = static_cast<int>(std::lround(rect->y + rect->height));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
  }

  bool Opaque(std::size_t triangle) const {
    const int* corner = &indexScratch_[3 * triangle];
    // One translucent corner is enough to need blending, because alpha is interpolated across the
    // triangle.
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
      // The caller has checked only the first triangle for opacity; equal colour, alpha included,
      // extends that to the second.
      if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return std::nullopt;
      if (!Collect(xs, nx, v.position.x) || !Collect(ys, ny, v.position.y)) return std::nullopt;
    }
    if (nx != 2 || ny != 2) return std::nullopt;
    // Both triangles hold the rectangle's diagonal and one corner off it each: every corner is used.
    std::array<bool, 4> used{};
    for (int k = 0; k < 6; ++k) {
      const SDL_Vertex& v = scratch_[corner[k]];
      // Bit 0 tells which x the corner has and bit 1 which y, so (xs[0], ys[1]) marks slot 2.
      used[(v.position.x == xs[1] ? 1 : 0) + (v.position.y == ys[1] ? 2 : 0)] = true;
    }
    // Using all four corners is not enough: two triangles can share a side of the box, overlap,
    // and leave part of it bare. Sharing the diagonal rules that out.
    if (used != std::array<bool, 4>{true, true, true, true} || !SharesDiagonal(corner)) return std::nullopt;
    // Gives the first pixel whose centre is at or past `v`. Edges 10.5 and 20.4 give 10 and 20, so
    // pixels 10 to 19 are filled. A box between two centres, such as 10.6 to 11.4, gets width 0.
    const auto pixel = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const int x0 = pixel(std::min(xs[0], xs[1])), x1 = pixel(std::max(xs[0], xs[1]));
    const int y0 = pixel(std::min(ys[0], ys[1])), y1 = pixel(std::max(ys[0], ys[1]));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  }

  // Two distinct values at most.
  static bool Collect(float (&values)[2], int& count, float v) {
    for (int i = 0; i < count; ++i)
      if (values[i] == v) return true;
    // A third distinct value means the corners cannot form an axis-aligned box.
    if (count == 2) return false;
    values[count++] = v;
    return true;
  }

  // The two triangles share exactly two corners, and those are opposite corners.
  bool SharesDiagonal(const int* corner) const {
    // Corners are compared by position, since the two triangles may use separate vertices at the
    // same point. A third match means the same triangle twice and is refused.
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
    // Opposite corners differ in both x and y; the ends of a side differ in only one.
    return p.x != q.x && p.y != q.y;
  }

  bool SamePoint(int a, int b) const {
    return scratch_[a].position.x == scratch_[b].position.x && scratch_[a].position.y == scratch_[b].position.y;
  }

  void SetBlend(bool opaque) {
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Blend mode changes must go through here, or `blendMode_` no longer tells what SDL has set.
    if (mode != blendMode_) SDL_SetRenderDrawBlendMode(renderer_, blendMode_ = mode);
  }

  void DrawRun(std::size_t firstTriangle, std::size_t endTriangle, bool opaque) {
    if (endTriangle <= firstTriangle) return;
    SetBlend(opaque);
    // Indices count from the layer's first vertex, so all vertices are passed and only the index
    // range is cut down.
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
    // Owned by the cache but not freed with the struct: eviction and the backend's destructor
    // destroy it.
    SDL_Texture* texture;
    int width, height;
    std::uint64_t lastUsed;
  };
  // Sweeps come every 60 frames, so an unused line goes 121 to 180 frames after its last use.
  static constexpr std::uint64_t kTextKeepFrames = 120;
  // Limits both text caches, the textures and the measured sizes.
  static constexpr std::size_t kTextCacheLimit = 4096;

  static std::string TextKey(std::string_view text, int pixelSize, bool bold) {
    // The letter ends the size, so text that starts with digits cannot be confused with another
    // size: "12" at size 16 is "16r12".
    std::string key = std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += text;
    return key;
  }

  const CachedText* RenderedText(const TextDraw& text) {
    const int pixelSize = std::max(1, static_cast<int>(text.pixelSize + 0.5f));
    std::string key = TextKey(text.text, pixelSize, text.bold);
    if (auto it = textCache_.find(key); it != textCache_.end()) {
      // Only replayed text gets here. A line inside a kept picture is not marked as used, so its
      // texture may be evicted while it is still visible; it is rendered again when its layer is
      // next replayed.
      it->second.lastUsed = frame_;
      return &it->second;
    }
    TTF_Font* font = Font(text.bold, pixelSize);
    if (!font) return nullptr;
    const std::string utf8(text.text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, rendered);
    // Copies the size out before the surface is freed. A failed texture is not cached, so the next
    // draw tries again.
    const CachedText entry{texture, rendered->w, rendered->h, frame_};
    SDL_FreeSurface(rendered);
    if (!texture) return nullptr;
    // The pointer stays valid while later lines are added, and entries are erased only in
    // BeginFrame, before the frame's text is drawn.
    return &textCache_.emplace(std::move(key), entry).first->second;
  }

  void EvictUnusedText() {
    // A sweep every second or so; at once when the cache has grown too big.
    if (frame_ % 60 != 0 && textCache_.size() < kTextCacheLimit) return;
    // In an overgrown cache only text used in the last frame stays. `frame_` has just advanced, so
    // such text is exactly 1 frame old.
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
    // A failed font is stored as null too, so the file is not tried again for each string. Every
    // size and weight has its own entry, open until the backend is destroyed.
    fonts_[key] = font;
    return font;
  }

  ScreenSize size_;
  std::filesystem::path fontDirectory_;
  // One of `window_` and `surface_` is set and the other null, and the code tells the window and
  // offscreen modes apart by this.
  SDL_Window* window_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  mutable bool fontMissingLogged_ = false;
  mutable std::map<std::pair<bool, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, CachedText> textCache_;
  mutable std::unordered_map<std::string, Vec2> measured_;
  std::uint64_t frame_ = 0;
  RecordedFrame recorded_;
  // An offscreen frame's runs, recorded and not drawn yet.
  std::optional<std::vector<RecordedFrame::Run>> unseen_;
  std::vector<KeptRun> kept_;
  SDL_Texture* target_ = nullptr;
  bool warnedNoTarget_ = false;
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> indexScratch_;
  SDL_BlendMode blendMode_ = SDL_BLENDMODE_BLEND;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateOffscreenRenderBackend(const SdlRenderBackendDef& def, std::string* error) {
  // The 32-bit RGBA format matters: DrawKept writes whole pixels into this surface in the same
  // layout as the kept pictures.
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
  // SDL counts subsystem starts, so each failure below undoes this one with a quit, and on success
  // the backend's destructor does.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, SDL_GetError());
    return nullptr;
  }
  // With no display SDL falls back to its offscreen or dummy driver: that is no window, unless asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // A "dummy" driver is accepted when SDL_VIDEODRIVER is "dummy" and refused when the variable is
  // unset.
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
  // Falls back to software drawing when no accelerated renderer can be made.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // The message is taken before the cleanup calls, which may set an SDL error of their own.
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
