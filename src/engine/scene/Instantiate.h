#pragma once
// engine::Instantiate: deep copies of object trees, from a template or from a live object.
//
// The copy has the original's names, tags, layers, active flags, local transforms, components (with
// their enabled flags) and children, in the same order. Components are copied through their
// reflected fields only: what is not registered keeps the new instance's default. A reference held by
// a copied field that points into the original tree is remapped to the matching copy; a reference
// to anything outside the tree, and every asset, stays as it was.
//
// The copy is built dormant and awakened (Awake, OnEnable) when complete, so every Awake sees every
// field set; with InstantiateOptions::dormant it stays dormant for the caller to awaken. Under a
// dormant parent it stays dormant and wakes with its parent.
//
// Copying a component whose type is not registered (TypeRegistry::Component) is a programming error
// and throws std::logic_error.
#include "engine/scene/InstantiateOptions.h"

namespace engine {

class GameObject;
class Template;

GameObject& Instantiate(const GameObject& original, const InstantiateOptions& options = {});
GameObject& Instantiate(const Template& original, const InstantiateOptions& options = {});

// The copy's root component of type T (nullptr when the root has none).
template <class T>
T* InstantiateAs(const Template& original, const InstantiateOptions& options = {});

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::InstantiateAs(const Template& original, const InstantiateOptions& options) {
  return Instantiate(original, options).GetComponent<T>();
}
