#pragma once
// Farebolt::Tools::ContentLinter: checks every file of a content folder the way the game reads it,
// and more strictly than the game needs to run:
//   - every .json file parses (a syntax error gives its line and column);
//   - settings assets, scenes, templates and clips load with every type, field, value kind, object
//     reference, asset and template path known (the loader's own error lines, turned into problems);
//   - a scene's or template's Path has at least two nodes;
//   - an object that a hazard or a pickup makes an obstacle (a ResourceDrop on it) is tagged "Obstacle";
//   - a bonus run's kit pieces can work: a PathRunner has a follower and a steered body, the scene
//     has a BonusInstaller, props move something solid tagged "Obstacle", step gates and the bonus
//     platform have trigger colliders, collectibles are tagged "Resource" with a trigger;
//   - every texture, sprite, model, sound, font and video a content file names exists in the folder
//     (fields named so, or values ending in such a file's extension);
//   - the build list names files that exist, resolved as the game resolves them (no extension means
//     ".json"; nothing outside the folder), and the level settings agree with it (totalLevels and
//     repeatFrom within the level scenes, numbered scenes matching the load type);
//   - settings values in range (times and counts not negative).
// Files are classified by their content: {"scenes": [...]} a build list, {"type": ...} a settings
// asset, {"objects": [...]} a scene, {"name"/"components"/"children": ...} a template,
// {"curves": ...} an animation clip. Anything else is reported as an unknown kind of file.
#include <filesystem>
#include <vector>

#include "tools/lint/LintProblem.h"

namespace engine::reflect {
class TypeRegistry;
}

namespace Farebolt::Tools {

class ContentLinter {
 public:
  // `extraTypes` registers types beyond the game's own (the executable's demo scene, say).
  using TypeHook = void (*)(engine::reflect::TypeRegistry&);
  explicit ContentLinter(std::filesystem::path contentFolder, TypeHook extraTypes = nullptr)
      : folder_(std::move(contentFolder)), extraTypes_(extraTypes) {}

  // Every problem of every file, files in path order.
  std::vector<LintProblem> Run() const;

 private:
  std::filesystem::path folder_;
  TypeHook extraTypes_;
};

}  // namespace Farebolt::Tools
