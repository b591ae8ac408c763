/*
 * Reveals a rating star by star, with a routine that spaces the fills by time and not by their
 * callbacks.
 */
#include "ui/score/StarManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineWaits.h"

namespace Qorvex {

void StarManager::ShowStars(int stars, float starDuration) {
  if (!IsActiveAndEnabled()) return;
  StartRoutine(CR_ShowStars(stars, starDuration));
}

engine::Routine StarManager::CR_ShowStars(int stars, float starDuration) {
  for (int i = 0; i < stars; ++i) {
    // Asked for 5 with 3 held, it fills and waits for 0, 1 and 2, then logs at i = 3 and ends.
    if (static_cast<std::size_t>(i) >= _stars.size()) {
      engine::Log::Error("StarManager on '{}': asked for {} stars, it holds {}", Name(), stars,
                         _stars.size());
      co_return;
    }
    // An empty entry is skipped but its wait still passes, so later stars keep their timing.
    if (IStar* star = _stars[static_cast<std::size_t>(i)].Get()) star->FillStar(starDuration);
    co_await engine::WaitForSeconds(starDuration);
  }
}

}  // namespace Qorvex
