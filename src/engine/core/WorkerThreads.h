#pragma once
// Whether this build can start threads. The browser build is single-threaded (no SharedArrayBuffer
// needed, so any page host serves it): work handed to a worker elsewhere runs on the main thread
// there, when its result is first asked for.
#include <future>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasWorkerThreads = false;
#else
inline constexpr bool kHasWorkerThreads = true;
#endif

// The launch policy for std::async work meant for a worker: deferred to the first wait without threads.
inline constexpr std::launch kWorkerLaunch = kHasWorkerThreads ? std::launch::async : std::launch::deferred;

}  // namespace engine
