#pragma once
// Farebolt::Helper::ResourceDropFracture: the obstacle breaks: its transform's tweens stop, a copy
// of `fracturedObject` (when set) takes its place (position and rotation) and goes 5 s later, and
// the obstacle's own object goes at the end of the frame. "Goes" is Retire (CopyPool.h): the
// pieces come from the world's pool of their template and return to it, a pooled commuter returns
// to its spawner, anything else is destroyed.
#include <memory>

#include "gameplay/stack/ResourceDropBase.h"

namespace engine {
class Template;
}

namespace Farebolt::Helper {

class ResourceDropFracture : public ResourceDropBase {
 public:
  static constexpr float kPiecesLifetime = 5.0f;

  std::shared_ptr<const engine::Template> fracturedObject;

  void OnResourceDrop() override;

 protected:
  void Awake() override;
};

}  // namespace Farebolt::Helper
