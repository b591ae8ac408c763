// DesktopLoop::Run in the browser: the page owns the loop. Run hands Frame() to the browser's
// animation frames (emscripten_set_main_loop, paced by the display) with the real time since the
// last one, and does not return: the browser unwinds the caller's stack, so the caller keeps what the
// frames use on the heap (see app/web/PageMain.cpp). The fixed-step clock inside Frame() keeps the
// world on steps of 1/60 s whatever the display's rate. A run that ends (a quit request, the step
// budget) stops the frames, runs the shutdown hooks once and tells the page (fareboltEnded()).
//
// A page hidden (another tab, the phone's home screen) pauses the game and runs the pause hooks
// (the preferences written) as a focus loss does, even when the window keeps its focus: a phone
// may put the browser away without a blur. A hidden page gets no animation frames, so this cannot
// wait for the next frame's events: the page's visibilitychange pauses at once.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/platform/DesktopLoop.h"

namespace engine {
namespace {

double lastFrameSeconds = 0.0;  // one loop per page

}  // namespace

RunSummary DesktopLoop::Run(const RunLimit& limit) {
  SetStepBudget(limit.Steps(clock_.StepDt()));
  lastFrameSeconds = emscripten_get_now() / 1000.0;
  // The first frame steps once, as on the desktop: the world starts without waiting a frame's time.
  if (!Frame(clock_.StepDt())) {
    Shutdown();
    return {steps_, world_.GetTime().GameTime(), 0.0};
  }
  emscripten_set_visibilitychange_callback(
      this, /*useCapture=*/false,
      [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
        static_cast<DesktopLoop*>(self)->SetFocus(!event->hidden);
        return EM_FALSE;  // the page's other listeners hear it too
      });
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& loop = *static_cast<DesktopLoop*>(self);
        const double now = emscripten_get_now() / 1000.0;
        const auto dt = static_cast<float>(now - lastFrameSeconds);
        lastFrameSeconds = now;
        if (loop.Frame(dt)) return;
        emscripten_cancel_main_loop();
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
        loop.Shutdown();
        // The page says so (Escape, or the game quitting): a still canvas would look hung.
        emscripten_run_script("if (window.fareboltEnded) window.fareboltEnded();");
      },
      this, 0, /*simulate_infinite_loop=*/1);
  return {};  // not reached: the browser calls the frames from here on
}

}  // namespace engine
