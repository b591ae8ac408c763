#include "engine/di/InjectorRegistry.h"

#include <memory>
#include <unordered_map>

namespace engine::di {
namespace {
// Process-wide, like the component type registry: types are registered once, at start-up.
// unique_ptr keeps entries where they are while the map grows.
std::unordered_map<std::type_index, std::unique_ptr<Injector>>& Entries() {
  static std::unordered_map<std::type_index, std::unique_ptr<Injector>> entries;
  return entries;
}
}  // namespace

namespace detail {
Injector& InjectorEntry(const std::type_info& type, TypeId id, bool& created) {
  auto& slot = Entries()[std::type_index(type)];
  created = slot == nullptr;
  if (created) slot = std::make_unique<Injector>(id);
  return *slot;
}
}  // namespace detail

const Injector* InjectorRegistry::Find(const std::type_info& type) {
  const auto& entries = Entries();
  auto it = entries.find(std::type_index(type));
  return it == entries.end() || it->second->Empty() ? nullptr : it->second.get();
}

void Injector::Inject(void* self, InjectContext& ctx) const {
  if (baseType_)
    if (const Injector* base = InjectorRegistry::Find(*baseType_)) base->Inject(toBase_(self), ctx);
  for (const Field& field : fields_) field.set(self, ctx);
  if (construct_) construct_(self, ctx);
}

}  // namespace engine::di
