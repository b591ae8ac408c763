#include "feedback/native/JavaActivity.h"

#include "engine/bridge/JavaBridge.h"

namespace Tervalo::Native {

const engine::bridge::JavaObject& JavaActivity::Instance() {
  const engine::bridge::JavaBridge* installed = engine::bridge::JavaBridge::Installed();
  if (instance_ && installed && installed->Id() == bridgeId_) return instance_;
  // Throws the bridge's error when there is no bridge, before anything is kept.
  engine::bridge::JavaObject fetched = class_.CallStaticObject("Instance");
  instance_ = std::move(fetched);
  bridgeId_ = installed ? installed->Id() : 0;
  return instance_;
}

}  // namespace Tervalo::Native
