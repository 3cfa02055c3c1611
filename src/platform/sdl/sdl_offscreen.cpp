// Drawing into memory with SDL's software renderer.
#include "platform/sdl/sdl_offscreen.h"

#include <SDL.h>
#ifdef CHIPFALL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/sdl/png_writer.h"

namespace chipfall::sdl {

// Renders a canvas into a memory surface and reads the result back as pixels or a PNG. The
// constructor builds surface, renderer and canvas in that order and stops at the first failure
// with error_ set; since the canvas comes last, its presence is what ok() tests. The reading
// methods check ok() and flush the renderer first, because SDL may still hold queued drawing.
OffscreenCanvas::OffscreenCanvas(int logicalWidth, int logicalHeight, float pixelScale) {
  // The negated comparison also catches NaN, for which every ordered comparison is false.
  if (!(pixelScale > 0.0f) || !std::isfinite(pixelScale)) pixelScale = 1.0f;
  // Rounds to the nearest pixel, halves upwards: 101 logical units at scale 1.5 are 151.5 and give
  // 152.
  pixelWidth_ = static_cast<int>(std::lround(logicalWidth * pixelScale));
  pixelHeight_ = static_cast<int>(std::lround(logicalHeight * pixelScale));
  if (pixelWidth_ <= 0 || pixelHeight_ <= 0 || pixelWidth_ > 16384 || pixelHeight_ > 16384) {
    error_ = "offscreen size " + std::to_string(pixelWidth_) + "x" + std::to_string(pixelHeight_) +
             " is out of range";
    return;
  }
  // RGBA32 means the bytes r, g, b, a in memory order on either endianness, which PixelAt and
  // ReadRgba rely on.
  surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_ == nullptr) {
    error_ = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  canvas_ = std::make_unique<SdlCanvas>(renderer_, static_cast<float>(logicalWidth),
                                        static_cast<float>(logicalHeight), pixelScale);
  canvas_->SetLayerFormat(surface_->format->format);
  canvas_->Clear({0.0f, 0.0f, 0.0f, 0.0f});
}

OffscreenCanvas::~OffscreenCanvas() {
  canvas_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it has to go first.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::vector<uint8_t> OffscreenCanvas::ReadRgba() {
  if (!ok()) return {};
  SDL_RenderFlush(renderer_);
  std::vector<uint8_t> pixels(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4);
  SDL_LockSurface(surface_);
  const auto* base = static_cast<const uint8_t*>(surface_->pixels);
  const size_t rowBytes = static_cast<size_t>(pixelWidth_) * 4;
  for (int y = 0; y < pixelHeight_; ++y) {
    // The surface pitch may be larger than a row of pixels, so rows are copied one by one and the
    // padding is left out. For a width of 100, row 2 lands at byte 800 whatever the pitch.
    std::copy_n(base + static_cast<size_t>(y) * surface_->pitch, rowBytes,
                pixels.begin() + static_cast<ptrdiff_t>(rowBytes * y));
  }
  SDL_UnlockSurface(surface_);
  return pixels;
}

Rgba8 OffscreenCanvas::PixelAt(int x, int y) {
  if (!ok() || x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return {};
  SDL_RenderFlush(renderer_);
  SDL_LockSurface(surface_);
  const auto* p = static_cast<const uint8_t*>(surface_->pixels) +
                  static_cast<size_t>(y) * surface_->pitch + static_cast<size_t>(x) * 4;
  const Rgba8 pixel{p[0], p[1], p[2], p[3]};
  SDL_UnlockSurface(surface_);
  return pixel;
}

bool OffscreenCanvas::SavePng(const std::string& path, std::string* error) {
  if (!ok()) {
    if (error != nullptr) *error = error_;
    return false;
  }
  SDL_RenderFlush(renderer_);
#ifdef CHIPFALL_HAVE_SDL_IMAGE
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    if (error != nullptr) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
#else
  // ReadRgba returns packed rows, so the stride passed on is width * 4 and not the surface pitch.
  const std::vector<uint8_t> pixels = ReadRgba();
  return WritePngFile(path, pixelWidth_, pixelHeight_, pixels.data(),
                      static_cast<size_t>(pixelWidth_) * 4, error);
#endif
}

}  // namespace chipfall::sdl
