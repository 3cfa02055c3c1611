// The game window and its frame loop.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"

namespace chipfall::sdl {

// Owns the SDL window, its renderer and the canvas on it, and drives the frame loop. Open creates
// them in that order and the destructor releases them in reverse, since the canvas's textures
// belong to the renderer and the renderer to the window. Each turn of Run feeds pending events to
// the input collector, refreshes the canvas size, fills the frame info, calls the frame function
// and presents the result, then waits if vsync does not pace it.
SdlWindow::~SdlWindow() {
  canvas_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::Open(const SdlWindowOptions& options) {
  if (isOpen()) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height), flags);
  if (window_ == nullptr) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 270, 480);
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  if (renderer_ == nullptr) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                 "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = true;
  }
  if (renderer_ == nullptr) {
    error_ = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Asks what the renderer really does, as a vsync request may not be granted; Run paces itself
  // when this is false.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const Vec2 size = logicalSize();
  canvas_ = std::make_unique<SdlCanvas>(renderer_, size.x, size.y, pixelScale());
  return true;
}

Vec2 SdlWindow::logicalSize() const {
  int w = 0;
  int h = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlWindow::pixelScale() const {
  if (window_ == nullptr || renderer_ == nullptr) return 1.0f;
  int w = 0;
  int h = 0;
  int dw = 0;
  int dh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetRendererOutputSize(renderer_, &dw, &dh);
  // Device pixels per logical pixel, taken from the widths alone: 1080 output pixels on a 540 wide
  // window give 2. A zero width falls back to 1.
  return w > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

void SdlWindow::UpdateSize() {
  const Vec2 size = logicalSize();
  const float scale = pixelScale();
  if (size.x != canvas_->Width() || size.y != canvas_->Height() || scale != canvas_->pixelScale()) {
    canvas_->SetLogicalSize(size.x, size.y, scale);
  }
}

void SdlWindow::SetPauseCallback(std::function<void(bool paused)> callback) {
  input_.onPause = std::move(callback);
}

void SdlWindow::Run(const std::function<bool(FrameInfo&)>& frame) {
  if (!isOpen()) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  FrameInfo info;
  for (long long index = 0;; ++index) {
    SDL_Event event;
    const Vec2 size = logicalSize();
    while (SDL_PollEvent(&event) != 0) input_.Handle(event, size);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last) / frequency;
    last = now;
    // Comes after the events, so a resize handled just now is in effect before the frame is drawn.
    UpdateSize();
    input_.Fill(info);
    info.frameIndex = index;
    // The first frame has no predecessor to measure from and gets a nominal 1/60 s. The upper
    // clamp keeps a long stall from turning into one huge step.
    info.dt =
        index == 0 ? 1.0f / 60.0f : std::clamp(static_cast<float>(seconds), 0.0f, kMaxFrameSeconds);
    info.logicalSize = logicalSize();
    canvas_->BeginFrame();
    if (!frame(info)) break;
    SDL_RenderPresent(renderer_);
    if (!vsync_ || input_.paused()) {
      // No vsync to pace us (or nobody is looking): hold to about 60 frames a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      // Paused frames are held to about 20 a second. Unpaused with 4 ms spent, 16.67 - 4 leaves
      // 12.67 ms, cut to a 12 ms delay.
      const double wait = (input_.paused() ? 1.0 / 20.0 : 1.0 / 60.0) - spent;
      if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
}

}  // namespace chipfall::sdl
