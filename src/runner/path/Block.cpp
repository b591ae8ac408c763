/*
 * Fills a block's node and target lists through one shared helper and finds the path above it.
 */
#include "runner/path/Block.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "runner/path/Path.h"

namespace Qorvex::PathCreator {

namespace {

// Active descendants of `block` (its own object included), hierarchy order, as handles.
template <class T>
void Collect(const engine::GameObject& object, std::vector<engine::Ref<T>>& out) {
  std::vector<T*> found;
  object.GetComponentsInChildren(found);
  // Emptying the list first lets a repeated call replace the old handles instead of adding
  // duplicates.
  out.clear();
  out.reserve(found.size());
  for (T* item : found) out.emplace_back(item);
}

}  // namespace

Qorvex::PathCreator::Path* Block::Path() {
  // A failed search leaves the handle empty, so the lookup runs again on the next call until a
  // Path is found.
  if (!_path) _path.Reset(GetGameObject().GetComponentInParent<Qorvex::PathCreator::Path>(true));
  return _path.Get();
}

void Block::GetNodes() { Collect(GetGameObject(), _nodes); }

void Block::GetTargets() { Collect(GetGameObject(), _targets); }

void Block::Start() { GetTargets(); }

void Block::Reflect(engine::reflect::TypeRegistry& types) {
  types.Component<Block>("Block").Base<engine::Behaviour>();
}

}  // namespace Qorvex::PathCreator
