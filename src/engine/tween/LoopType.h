#pragma once
// engine::LoopType: how a looping tween starts its next loop. Restart jumps back to the start
// value; Yoyo plays the next loop backwards, so every loop is one leg there or back (4 loops of
// Yoyo end where they began, 3 end at the end value).
namespace engine {

enum class LoopType : unsigned char { Restart, Yoyo };

}  // namespace engine
