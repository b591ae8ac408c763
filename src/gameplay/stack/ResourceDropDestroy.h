#pragma once
// Farebolt::Helper::ResourceDropDestroy: the obstacle vanishes: its object is destroyed at the end
// of the frame.
#include "gameplay/stack/ResourceDropBase.h"

namespace Farebolt::Helper {

class ResourceDropDestroy : public ResourceDropBase {
 public:
  void OnResourceDrop() override;
};

}  // namespace Farebolt::Helper
