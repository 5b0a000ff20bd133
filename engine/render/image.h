#pragma once
// An RGBA image in memory: a frame read back from a backend, or a PNG.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One pixel, 8 bits a channel.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  /// The pixel at column x, row y (row 0 at the top).
  Rgba8 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void Set(int x, int y, Rgba8 p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p; }
  std::vector<Rgba8>& pixels() { return pixels_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }

  /// Writes a PNG; false with `error` set when it cannot.
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;
  /// Reads a PNG (any format SDL_image reads), or nothing with `error` set.
  static std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
