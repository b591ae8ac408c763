/*
 * Passes the unlock request straight to the C-linkage function the page script supplies.
 */
#include "engine/audio/OutputUnlock.h"

extern "C" void farebolt_audio_unlock_on_gesture();  // output-unlock.js

namespace engine::audio {

void UnlockOutputOnGesture() { farebolt_audio_unlock_on_gesture(); }

}  // namespace engine::audio
