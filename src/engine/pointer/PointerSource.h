#pragma once
// engine::PointerSource: where the primary pointer comes from. Input (Input.h) asks its source once a
// frame, at the start of the frame, with that frame's clock already advanced; it derives "went down"
// and "went up" from the change of the held flag between two samples. So a source must report a press
// as held for at least one sample to be seen: a source that can see a press and its release between two
// frames (a quick click) reports the press now and the release at the next sample.
// Implementations: ScriptedPointer (tests, bots), ReplayPointer (a recording), and the desktop's
// window events.
#include "engine/core/Time.h"
#include "engine/pointer/PointerSample.h"

namespace engine {

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  virtual PointerSample Sample(const Time& time) = 0;
};

}  // namespace engine
