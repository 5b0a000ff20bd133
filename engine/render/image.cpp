/*
 * Saves and loads images through SDL surfaces, with pixels held as tightly packed rows of four
 * bytes. Failures come back as false or nullopt, with the reason stored if the caller passed an
 * error string.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

bool Image::SavePng(const std::filesystem::path& path, std::string* error) const {
  if (empty()) {
    SetError(error, "empty image");
    return false;
  }
  // The surface borrows pixels_ without copying, so freeing it leaves them alone; SDL asks for a
  // mutable pointer, hence the cast.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(pixels_.data()), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    SetError(error, SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (!ok) SetError(error, IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<Image> Image::LoadPng(const std::filesystem::path& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) {
    SetError(error, IMG_GetError());
    return std::nullopt;
  }
  // Whatever the decoded format, this gives the four-byte layout the row copy relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    SetError(error, SDL_GetError());
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied by row because pitch may include padding beyond w * 4 bytes, while the image has none.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.pixels_[static_cast<std::size_t>(y) * rgba->w], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace engine
