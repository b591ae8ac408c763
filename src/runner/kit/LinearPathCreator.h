#pragma once
// Qorvex::Runner::LinearPathCreator: composes a straight track: `start`, every entry of
// `middleBlocks` in order, then `end`, into `_pathBlocks`. A designer command: Generate() runs
// PopulateList(); ClearGenerated() does nothing (the placed pieces are the placing tool's). The
// result stays until the next Generate(). Empty template slots are kept as empty entries, so the
// list lines up with what the designer filled in.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Template;
}

namespace Qorvex::Runner {

class LinearPathCreator : public engine::Behaviour {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  TemplatePtr start;
  TemplatePtr end;
  std::vector<TemplatePtr> middleBlocks;
  std::vector<TemplatePtr> _pathBlocks;

  void Generate() { PopulateList(); }
  void ClearGenerated() {}
  void PopulateList();
};

}  // namespace Qorvex::Runner
