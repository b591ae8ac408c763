#pragma once
// Qorvex::Runner::RunnerTurnedPathCreator: composes a track of straight stretches joined by
// corners, into `_list`: `start`; then for each of `turns` stretches a run of `unitBlock` pieces
// (a count drawn with the world's Random from preTurnUnitsMin to preTurnUnitsMax, both included)
// followed by a corner: `turnRight` after the first stretch (whatever `turns` is), and after every
// later stretch but the last the other corner than the one before; then `end`.
//   turns 3: start, units, right, units, left, units, end
//   turns 2: start, units, right, units, end
//   turns 1: start, units, right, end
// A designer command: Generate() runs PopulateList(); ClearGenerated() does nothing. unitLength and
// cornerOffset are for the placing tool. A min above the max gives min units; a count below 1
// gives none.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Template;
}

namespace Qorvex::Runner {

class RunnerTurnedPathCreator : public engine::Behaviour {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  TemplatePtr start;
  TemplatePtr end;
  TemplatePtr turnRight;
  TemplatePtr turnLeft;
  TemplatePtr unitBlock;
  float unitLength = 10.0f;
  float cornerOffset = 12.0f;
  int turns = 3;
  int preTurnUnitsMin = 10;
  int preTurnUnitsMax = 20;
  std::vector<TemplatePtr> _list;

  void Generate() { PopulateList(); }
  void ClearGenerated() {}
  void PopulateList();
};

}  // namespace Qorvex::Runner
