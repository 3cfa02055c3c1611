// Drawing into memory with SDL's software renderer, for screenshots without a display.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_canvas.h"

struct SDL_Surface;

namespace chipfall::sdl {

/// One 8-bit RGBA pixel.
struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

/// An RGBA surface with a software renderer and a Canvas on it. Needs no video subsystem.
class OffscreenCanvas {
 public:
  /// The surface is logicalWidth * pixelScale by logicalHeight * pixelScale pixels.
  OffscreenCanvas(int logicalWidth, int logicalHeight, float pixelScale = 1.0f);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  /// False when the surface or renderer could not be made; error() says why.
  bool ok() const { return canvas_ != nullptr; }
  const std::string& error() const { return error_; }
  /// Only valid when ok().
  SdlCanvas& canvas() { return *canvas_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  /// Pixel in device coordinates after everything drawn so far; transparent outside.
  Rgba8 PixelAt(int x, int y);
  /// All pixels, rows top to bottom, 4 bytes each.
  std::vector<uint8_t> ReadRgba();
  /// Writes a PNG; on failure returns false and describes it in `error`.
  bool SavePng(const std::string& path, std::string* error = nullptr);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::string error_;
};

}  // namespace chipfall::sdl
