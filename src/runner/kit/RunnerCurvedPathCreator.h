#pragma once
// Qorvex::Runner::RunnerCurvedPathCreator: composes a track of randomly chosen sections: one of
// `start`, then `middleBlocks` draws from `blocks` (independent, repeats allowed), then one of
// `end`, each uniformly with the world's Random, into `_list` (a new list every time). The
// candidates are templates of BlockSection pieces.
//
// A designer command: Generate() runs PopulateList(); ClearGenerated() does nothing. An empty
// candidate list cannot be drawn from: PopulateList() throws std::logic_error naming the list, and
// `_list` keeps its previous result.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Template;
}

namespace Qorvex::Runner {

class RunnerCurvedPathCreator : public engine::Behaviour {
 public:
  using TemplatePtr = std::shared_ptr<const engine::Template>;

  int middleBlocks = 3;
  std::vector<TemplatePtr> start;
  std::vector<TemplatePtr> blocks;
  std::vector<TemplatePtr> end;
  std::vector<TemplatePtr> _list;

  void Generate() { PopulateList(); }
  void ClearGenerated() {}
  void PopulateList();

 private:
  TemplatePtr Draw(const std::vector<TemplatePtr>& candidates, const char* listName);
};

}  // namespace Qorvex::Runner
