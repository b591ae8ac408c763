/*
 * Hands out the recorded frames by index, keeping the latest for when they run out.
 */
#include "engine/pointer/ReplayPointer.h"

namespace engine {

PointerSample ReplayPointer::Sample(const Time& /*time*/) {
  if (Finished()) {
    last_.held = false;
    return last_;
  }
  last_ = recording_.frames[next_++];
  return last_;
}

}  // namespace engine
