#pragma once
// The haptics tests' world: frames of 1 ms, so cooldowns can be checked to the millisecond, and a
// recording Java bridge with the haptic activity stand-in installed as the process's bridge.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/reactive/Timers.h"
#include "support/TestWorld.h"

namespace haptictest {

using engine::bridge::JavaArg;
using engine::bridge::JavaCall;

class HapticFixture : public ::testing::Test {
 protected:
  explicit HapticFixture(bool supported = true) {
    bridge.SetRecording(true);
    bridge.Register(std::string(engine::bridge::HapticActivityStandIn::kClassName),
                    std::make_shared<engine::bridge::HapticActivityStandIn>(nullptr, supported));
  }

  // The instance calls of one method, in order.
  std::vector<std::vector<JavaArg>> CallsOf(const std::string& method) const {
    std::vector<std::vector<JavaArg>> out;
    for (const JavaCall& c : bridge.Calls())
      if (c.method == method) out.push_back(c.args);
    return out;
  }
  void Millis(int ms) { t.Frames(ms); }

  test::TestWorld t{0.001f};
  engine::reactive::Timers& timers = t.World().Module<engine::reactive::Timers>();
  engine::bridge::JavaBridge bridge;
  engine::bridge::JavaBridgeScope scope{bridge};
};

}  // namespace haptictest
