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
