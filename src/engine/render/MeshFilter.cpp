/*
 * Works out local bounds from the primitive kind, without building a mesh; only a Box also depends
 * on the component's `size`.
 */
#include "engine/render/MeshFilter.h"

namespace engine::render {

Bounds MeshFilter::MeshBounds() const {
  if (primitive == MeshPrimitive::Box) return {Vector3(0.0f), size};
  return PrimitiveBounds(primitive);
}

Bounds MeshFilter::PrimitiveBounds(MeshPrimitive primitive) {
  switch (primitive) {
    case MeshPrimitive::Box:
    case MeshPrimitive::Cube:
    case MeshPrimitive::Sphere:
      return {Vector3(0.0f), Vector3(1.0f)};
    case MeshPrimitive::Capsule:
    case MeshPrimitive::Cylinder:
      return {Vector3(0.0f), Vector3(1.0f, 2.0f, 1.0f)};
    case MeshPrimitive::Plane:
      return {Vector3(0.0f), Vector3(10.0f, 0.0f, 10.0f)};
    case MeshPrimitive::Quad:
      return {Vector3(0.0f), Vector3(1.0f, 1.0f, 0.0f)};
  }
  // Reached only when the value matches no enumerator, such as an out-of-range cast, which then
  // reads as a unit cube.
  return {Vector3(0.0f), Vector3(1.0f)};
}

}  // namespace engine::render
