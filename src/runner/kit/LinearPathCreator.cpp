/*
 * Rebuilds the block list in track order: start, the middle blocks, end.
 */
#include "runner/kit/LinearPathCreator.h"

namespace Qorvex::Runner {

void LinearPathCreator::PopulateList() {
  // Clearing first keeps a repeated call from adding the blocks twice.
  _pathBlocks.clear();
  // The 2 covers start and end, so three middle blocks reserve five places.
  _pathBlocks.reserve(middleBlocks.size() + 2);
  _pathBlocks.push_back(start);
  _pathBlocks.insert(_pathBlocks.end(), middleBlocks.begin(), middleBlocks.end());
  _pathBlocks.push_back(end);
}

}  // namespace Qorvex::Runner
