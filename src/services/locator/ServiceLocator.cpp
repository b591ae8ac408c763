/*
 * Holds the process-wide locator and its list of object handles, where entries are matched by
 * handle and a linear search keeps each one unique.
 */
#include "services/locator/ServiceLocator.h"

#include <algorithm>

namespace Tervalo::Lite::AntiPattern {

ServiceLocator& ServiceLocator::Instance() {
  static ServiceLocator instance;
  return instance;
}

void ServiceLocator::AddToIndestructible(const engine::Object& obj) {
  const engine::Handle handle = obj.GetHandle();
  if (std::find(_indestructibleInstances.begin(), _indestructibleInstances.end(), handle) ==
      _indestructibleInstances.end())
    _indestructibleInstances.push_back(handle);
}

void ServiceLocator::RemoveFromNonDestroyable(const engine::Object& obj) {
  const auto it =
      std::find(_indestructibleInstances.begin(), _indestructibleInstances.end(), obj.GetHandle());
  // Removing an object that was not listed does nothing.
  if (it != _indestructibleInstances.end()) _indestructibleInstances.erase(it);
}

}  // namespace Tervalo::Lite::AntiPattern
