/*
 * Rebuilds the track in one pass, remembering the last corner so that turns alternate.
 */
#include "runner/kit/RunnerTurnedPathCreator.h"

#include "engine/core/World.h"

namespace Qorvex::Runner {

void RunnerTurnedPathCreator::PopulateList() {
  _list.clear();
  _list.push_back(start);
  const TemplatePtr* lastCorner = nullptr;
  for (int i = 1; i <= turns; ++i) {
    const int units = GetWorld().GetRandom().RangeInclusive(preTurnUnitsMin, preTurnUnitsMax);
    for (int u = 0; u < units; ++u) _list.push_back(unitBlock);
    if (!lastCorner) {
      lastCorner = &turnRight;
    } else if (i < turns) {
      // Compares slot addresses, not templates, so the alternation holds even if both slots carry
      // the same piece or are empty.
      lastCorner = lastCorner == &turnRight ? &turnLeft : &turnRight;
    } else {
      // Only the last of several stretches lands here and runs straight into `end`: turns 4 gives
      // right, left, right, then no corner.
      continue;
    }
    _list.push_back(*lastCorner);
  }
  _list.push_back(end);
}

}  // namespace Qorvex::Runner
