#pragma once
// engine::RoutineHandle: names one started routine of a world's RoutineScheduler (a slot and a
// generation, like object handles). Copy it freely; once the routine has ended it names nothing and
// StopRoutine or co_await on it are harmless. The default handle never named a routine.
#include <cstdint>

namespace engine {

struct RoutineHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 is never issued

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
