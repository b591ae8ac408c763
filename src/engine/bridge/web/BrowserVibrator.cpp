#include "engine/bridge/web/BrowserVibrator.h"

#include <emscripten/emscripten.h>

namespace engine::bridge {
namespace {

EM_JS(int, farebolt_can_vibrate, (),
      { return typeof navigator != 'undefined' && typeof navigator.vibrate == 'function' ? 1 : 0; });

// A page without user activation yet, or one the browser denies, answers false: nothing to do.
EM_JS(void, farebolt_vibrate, (int milliseconds), {
  if (typeof navigator != 'undefined' && typeof navigator.vibrate == 'function')
    navigator.vibrate(milliseconds);
});

}  // namespace

bool BrowserVibrator::Connected() { return farebolt_can_vibrate() != 0; }

void BrowserVibrator::Rumble(float strength, int milliseconds) {
  if (strength > 0.0f && milliseconds > 0) farebolt_vibrate(milliseconds);
}

void BrowserVibrator::Stop() { farebolt_vibrate(0); }

}  // namespace engine::bridge
