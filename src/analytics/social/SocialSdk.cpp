/*
 * Init, ActivateApp and Reset work on function-local statics, which are made on first use and so
 * are ready even during static initialisation.
 */
#include "analytics/social/SocialSdk.h"

#include "engine/core/Log.h"

namespace Tervalo::Analytics::Social {

SocialSdk::Recording& SocialSdk::State() {
  static Recording recording;
  return recording;
}

bool& SocialSdk::InitFails() {
  static bool fails = false;
  return fails;
}

void SocialSdk::Init(const std::function<void()>& onInitComplete) {
  Recording& state = State();
  ++state.initCalls;
  if (!InitFails()) state.initialized = true;
  engine::Log::Info("Social SDK stand-in: initialisation {}", state.initialized ? "done" : "failed");
  // Runs last, so the callback already sees the outcome through IsInitialized; an empty function
  // is skipped, since calling it would throw.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++State().activations; }

void SocialSdk::Reset() {
  State() = Recording();
  InitFails() = false;
}

}  // namespace Tervalo::Analytics::Social
