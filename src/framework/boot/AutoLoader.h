#pragma once
// _Project::AutoLoader: the minimal boot: before its first frame it finds the LevelLoader in the
// scenes and loads, at once and in single mode, the build index LevelLoader::GetSceneIndexToLoad()
// gives (the stored level's scene). No splash, no held-back load. Without a LevelLoader it logs and
// loads nothing.
#include "engine/core/Behaviour.h"

namespace _Project {  // NOLINT(bugprone-reserved-identifier): the publisher's namespace name

class AutoLoader : public engine::Behaviour {
 protected:
  void Start() override;
};

}  // namespace _Project
