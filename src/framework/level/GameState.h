#pragma once
// Qorvex::GameState: how the current level stands. The level manager records it; nothing decides
// on it (each component's subscriptions decide what may happen when).
namespace Qorvex {

enum class GameState : int { WaitingToStart = 0, Running = 1, Complete = 2, Fail = 3 };

}  // namespace Qorvex
