#pragma once
// Farebolt::Helper::ResourceDropFracture: the obstacle breaks: its transform's tweens stop, a copy
// of `fracturedObject` (when set) takes its place (position and rotation) and is destroyed 5 s
// later, and the obstacle's own object is destroyed at the end of the frame.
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
};

}  // namespace Farebolt::Helper
