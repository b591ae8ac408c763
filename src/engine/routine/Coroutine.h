#pragma once
// The coroutine support library for the routines: <coroutine> where the standard library has it;
// the browser build's library (emscripten's libc++) still keeps the same types under
// std::experimental, which the compiler accepts in their place. Routine code names them std::.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

namespace engine {
// Whether a routine's awaiters hand control to the next coroutine by returning its handle from
// await_suspend (symmetric transfer). That is compiled as a tail call, which the WebAssembly engines
// of older phone browsers lack; there the awaiters resume the next routine by a plain call instead,
// which costs a little more per nested routine.
#if defined(__EMSCRIPTEN__)
inline constexpr bool kRoutineTailCalls = false;
#else
inline constexpr bool kRoutineTailCalls = true;
#endif
}  // namespace engine
