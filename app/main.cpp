#include <cstdio>

#include "engine/core/World.h"

int main() {
  engine::World world;
  world.StepSeconds(1.0f);
  std::printf("frames=%lld\n", static_cast<long long>(world.GetTime().FrameCount()));
  return 0;
}
