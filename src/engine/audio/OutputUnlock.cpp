/*
 * Empty on desktop, so callers need no platform check of their own.
 */
#include "engine/audio/OutputUnlock.h"

namespace engine::audio {

void UnlockOutputOnGesture() {}

}  // namespace engine::audio
