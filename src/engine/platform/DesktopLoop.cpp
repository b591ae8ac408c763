/*
 * Drives a World inside a window, one Frame call at a time, and owns the drawing side: frame
 * builder, renderer, debug panel and pointer. Event handling mostly sets flags (quit, paused,
 * screenshot due) that Frame and StepWorld act on at fixed points, so input never interrupts a
 * step or a draw. The quit flag and the step budget are tested before stepping, between steps and
 * after the swap. Drawing and reading back pixels rely on the window's GL context being current,
 * which is why the window is made first.
 */
#include "engine/platform/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/debugpanel/DebugPanel.h"
#include "engine/debugpanel/DebugPanelView.h"
#include "engine/debugpanel/PanelOpenGesture.h"
#include "engine/pointer/Input.h"
#include "engine/pointer/SdlPointer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/video/VideoSystem.h"

namespace engine {

namespace {

// Runs while options_ is initialised, ahead of window_, so a bad count throws before a window
// opens and the vsync change still reaches DesktopWindow.
DesktopOptions Checked(DesktopOptions options) {
  if (options.stepsPerFrame < 0 || options.stepsPerFrame > DesktopLoop::kMaxUnpacedSteps)
    throw std::invalid_argument("DesktopLoop: stepsPerFrame must be 0 to 15");
  // An unpaced window must not wait for the display either.
  if (options.stepsPerFrame > 0) options.window.vsync = false;
  return options;
}

}  // namespace

// Members are initialised in the header's order: options_, window_, then clock_. The clock's cap
// on steps per frame is raised to fit an unpaced run: with a default of 5 and stepsPerFrame at 12,
// it becomes 12, as otherwise each frame would lose 7 steps.
DesktopLoop::DesktopLoop(World& world, DesktopOptions options)
    : world_(world),
      options_(Checked(std::move(options))),
      window_(std::make_unique<DesktopWindow>(options_.window)),
      clock_(FixedStepClock::kDefaultStepDt,
             std::max(FixedStepClock::kDefaultMaxSteps, options_.stepsPerFrame)) {
  const ContentRoot* content = &world_.Module<Assets>().Root();
  builder_ = std::make_unique<render::FrameBuilder>(content);
  // The window's constructor left its context current, so the GL objects can be made from here on.
  // They are declared after window_ and so are destroyed before it, while the context still
  // exists.
  renderer_ = std::make_unique<render::gl::GlRenderer>(content);
  panel_ = std::make_unique<debugpanel::DebugPanelView>(window_->Handle(), window_->Context());
  gesture_ = std::make_unique<debugpanel::PanelOpenGesture>();
  // The mouse and fingers drive the game unless a source is in place already: a replayed recording
  // (--replay) keeps driving it in a window too, and the window's own pointer only sees the events.
  Input& input = world_.Module<Input>();
  if (input.Source()) {
    ownPointer_ = std::make_unique<SdlPointer>();
    pointer_ = ownPointer_.get();
  } else {
    pointer_ = &input.UseSource<SdlPointer>();
  }
  world_.Module<video::VideoSystem>().SetDecodeFrames(true);
  // Must come after pointer_ is set, since UpdateScreen goes through it.
  UpdateScreen();
}

// The source is cleared only if it is still this loop's pointer. Under a replay pointer_ is
// ownPointer_, the two differ, and the recording stays in place.
DesktopLoop::~DesktopLoop() {
  // The world outlives the loop: it must not keep a pointer source that reads a dead window.
  if (Input* input = world_.FindModule<Input>(); input && input->Source() == pointer_)
    input->SetSource(nullptr);
}

// Window coordinates and pixels can differ: on a high-density display a 540x960 window may have
// 1080x1920 pixels. The pointer is given both sizes, while Input and the cameras work in pixels.
void DesktopLoop::UpdateScreen() {
  const Vector2Int window = window_->WindowSize();
  const Vector2Int pixels = window_->PixelSize();
  pointer_->SetWindowSize(window.x, window.y, pixels.x, pixels.y);
  world_.Module<Input>().SetScreen({pixels.x, pixels.y, window_->Dpi()});
  // The cameras project onto the same screen: their aspect, WorldToScreenPoint (popups, flying coins)
  // and ScreenPointToRay follow the window, not the default 1080 x 1920.
  world_.Module<camera::CameraSystem>().SetScreenSize(pixels);
}

void DesktopLoop::SetFocus(bool focused) {
  // Minimising can report both a minimise and a focus loss. The second finds the state unchanged
  // and returns, so the pause hooks run once per pause.
  if (paused_ == !focused) return;
  paused_ = !focused;
  clock_.Reset();
  if (auto* audio = world_.FindModule<audio::AudioDevice>()) audio->SetDevicePaused(paused_);
  Log::Info(paused_ ? "window lost focus: paused" : "window has focus again: resumed");
  if (paused_)
    for (const auto& hook : pauseHooks_) hook();
}

void DesktopLoop::HandleKey(int key) {
  switch (key) {
    case SDLK_ESCAPE:
      quitRequested_ = true;
      break;
    case SDLK_F1:
      panel_->Toggle();
      break;
    case SDLK_F12:
      screenshotDue_ = true;
      break;
    default:
      break;
  }
}

void DesktopLoop::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the panel takes goes no further, so a click on the panel does not also reach the
    // game.
    if (panel_->HandleEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        break;
      case SDL_KEYDOWN:
        // Repeats of a held key are skipped; otherwise holding F1 would flip the panel open and
        // shut.
        if (!e.key.repeat) HandleKey(e.key.keysym.sym);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
          UpdateScreen();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          SetFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          SetFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
        break;
      default:
        pointer_->HandleEvent(e);
        break;
    }
  }
}

// Caps a stall before it counts: after 2 s only 0.25 s is added to the real time and handed to the
// clock, which may still allow fewer steps than that. The budget is tested before each step, so
// with 100 allowed, 98 taken and 5 due, only two are run.
void DesktopLoop::StepWorld(float dt) {
  realTime_ += std::min(dt, kMaxFrameDt);
  world_.GetTime().SetRealtimeSinceStartup(realTime_);
  // A quit requested inside a step ends the run there, as headless: the frame's other steps are
  // not taken, so a scripted run stops in the frame of its outcome.
  for (int due = clock_.Advance(std::min(dt, kMaxFrameDt)); due > 0 && !quitRequested_ && !BudgetSpent();
       --due) {
    world_.Step(clock_.StepDt());
    ++steps_;
  }
}

// A quit or spent budget found right after the events ends the run without stepping or drawing.
// One reached during the steps still gets its frame drawn and swapped before false is returned.
// While paused only the stepping is skipped, so the window keeps repainting.
bool DesktopLoop::Frame(float dt) {
  PollEvents();
  if (quitRequested_ || BudgetSpent()) return false;
  const Input& input = world_.Module<Input>();
  const Vector2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
  if (!paused_) StepWorld(dt);
  // Read after the steps and timed with the real dt, so a long press is measured even while
  // paused. Fingers are counted on the window's own pointer, which sees real touches when a replay
  // drives Input.
  if (gesture_->Update(input.PointerHeld(), input.PointerPosition(), screen, dt, pointer_->FingerCount()))
    panel_->Toggle();
  Draw();
  // Taken between Draw and Swap, because the back buffer's content is undefined once it has been
  // swapped.
  if (screenshotDue_) {
    screenshotDue_ = false;
    char name[64];
    const std::time_t now = std::time(nullptr);
    std::strftime(name, sizeof(name), "screenshot-%Y%m%d-%H%M%S.png", std::localtime(&now));
    WriteScreenshot(options_.screenshotFolder / name);
  }
  window_->Swap();
  return !quitRequested_ && !BudgetSpent();
}

// Leaves the world unstepped, so Run can call it again for the final screenshot. The build time
// covers the draw list alone, not the GL work, and the panel is drawn after the figures are
// recorded.
void DesktopLoop::Draw() {
  const Vector2Int pixels = window_->PixelSize();
  const auto started = std::chrono::steady_clock::now();
  builder_->Build(world_, pixels.x, pixels.y, drawList_);
  const double buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  renderer_->Render(drawList_, builder_->Meshes(), builder_->Textures());
  const render::gl::GlFrameStats& stats = renderer_->Stats();
  renderStats_.Add(stats.drawCalls, drawList_.TotalDrawCalls(), stats.triangles, buildMs);
  panel_->Draw(world_.Module<debugpanel::DebugPanel>());
}

render::gl::ScreenPixels DesktopLoop::ReadScreen() const {
  const Vector2Int pixels = window_->PixelSize();
  return render::gl::ReadScreen(pixels.x, pixels.y);
}

// A failed write is logged and returned as false; Frame and Run ignore the result and carry on.
bool DesktopLoop::WriteScreenshot(const std::filesystem::path& file) {
  std::string error;
  if (!render::gl::WritePng(file, ReadScreen(), error)) {
    Log::Warning("screenshot not written: {}", error);
    return false;
  }
  Log::Info("screenshot written to {}", file.string());
  return true;
}

void DesktopLoop::Shutdown() {
  if (shutDown_) return;
  // Set before the hooks run, so a hook that leads back here can't start them a second time.
  shutDown_ = true;
  for (auto& hook : shutdownHooks_) hook();
}

}  // namespace engine
