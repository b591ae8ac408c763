#pragma once
// engine::bridge::JavaBridgeScope: installs a bridge as the process's bridge for as long as it
// lives and puts back the one before it when it goes (tests nest them).
#include "engine/bridge/JavaBridge.h"

namespace engine::bridge {

class JavaBridgeScope {
 public:
  explicit JavaBridgeScope(JavaBridge& bridge) : previous_(JavaBridge::Installed()) {
    JavaBridge::Install(&bridge);
  }
  ~JavaBridgeScope() { JavaBridge::Install(previous_); }
  JavaBridgeScope(const JavaBridgeScope&) = delete;
  JavaBridgeScope& operator=(const JavaBridgeScope&) = delete;

 private:
  JavaBridge* previous_;
};

}  // namespace engine::bridge
