/*
 * Checks that each needed candidate list has entries, draws the sections into a local list and
 * then swaps that in as the result.
 */
#include "runner/kit/RunnerCurvedPathCreator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/World.h"

namespace Qorvex::Runner {

void RunnerCurvedPathCreator::PopulateList() {
  // Checked up front so that a failed command leaves the previous result whole.
  for (const auto& [list, name] : {std::pair{&start, "start"}, {&end, "end"}})
    if (list->empty()) Draw(*list, name);
  // Draw() is called here only for its exception. An empty `blocks` is accepted when middleBlocks
  // is 0 or less, since nothing is drawn from it.
  if (middleBlocks > 0 && blocks.empty()) Draw(blocks, "blocks");

  std::vector<TemplatePtr> list;
  // The clamp keeps a negative count from turning into a huge size in the cast. With middleBlocks
  // 3 this reserves 5 entries, the two extra being start and end.
  list.reserve(static_cast<std::size_t>(std::max(middleBlocks, 0)) + 2);
  list.push_back(Draw(start, "start"));
  for (int i = 0; i < middleBlocks; ++i) list.push_back(Draw(blocks, "blocks"));
  list.push_back(Draw(end, "end"));
  _list = std::move(list);
}

RunnerCurvedPathCreator::TemplatePtr RunnerCurvedPathCreator::Draw(const std::vector<TemplatePtr>& candidates,
                                                                   const char* listName) {
  if (candidates.empty())
    throw std::logic_error("RunnerCurvedPathCreator on '" + Name() + "': the list '" + listName +
                           "' is empty; add at least one BlockSection template to it before generating");
  // The upper bound is exclusive, as the value indexes the list; a single candidate always gives
  // 0.
  const int index = GetWorld().GetRandom().Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<std::size_t>(index)];
}

}  // namespace Qorvex::Runner
