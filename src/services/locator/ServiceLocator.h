#pragma once
// ServiceLocator: a type-keyed registry for code that is not injected. The game injects its services;
// this is the publisher framework's fallback, so a lookup that finds nothing is normal and only warned
// about.
//   RegisterService<T>(s)    registers s under T; a second registration under T is refused with the
//                            warning "Service of type <T> already registered!" (the first one stays)
//   TryGetService<T>(out)    true with the service, or false with out = null and the warning
//                            "Service of type <T> not found!"
//   AddToIndestructible / RemoveFromNonDestroyable   a list of objects kept by nobody else (no duplicates)
// <T> is the type's fully qualified C++ name. Instance() is made on first use and never replaced;
// tests make their own locators. Main thread only.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "services/locator/TypeName.h"

namespace Tervalo::Lite::AntiPattern {

class ServiceLocator {
 public:
  static ServiceLocator& Instance();

  // The locator shares ownership; a scene object can be registered without it through an aliasing
  // shared_ptr with a no-op deleter.
  template <class T>
  void RegisterService(std::shared_ptr<T> service) {
    if (!service)
      throw std::invalid_argument("ServiceLocator::RegisterService<" + detail::TypeName<T>() +
                                  ">: the service is null; register the object itself");
    auto [it, added] = _registeredServices.try_emplace(std::type_index(typeid(T)), std::move(service));
    if (!added) engine::Log::Warning("Service of type {} already registered!", detail::TypeName<T>());
  }

  template <class T>
  bool TryGetService(std::shared_ptr<T>& service) const {
    const auto it = _registeredServices.find(std::type_index(typeid(T)));
    if (it == _registeredServices.end()) {
      engine::Log::Warning("Service of type {} not found!", detail::TypeName<T>());
      service.reset();
      return false;
    }
    service = std::static_pointer_cast<T>(it->second);  // stored under T's own key, so it is a T
    return true;
  }

  void AddToIndestructible(const engine::Object& obj);
  void RemoveFromNonDestroyable(const engine::Object& obj);
  const std::vector<engine::Handle>& IndestructibleInstances() const { return _indestructibleInstances; }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> _registeredServices;
  std::vector<engine::Handle> _indestructibleInstances;
};

}  // namespace Tervalo::Lite::AntiPattern
