#pragma once
// engine::render::MeshFilter: which mesh an object shows, as far as the game needs to know it: the
// mesh's local bounds. The mesh is either a box of `size` or one of the primitives generated in code,
// whose bounds are those of the generated vertices:
//   Box       size (centred on the origin)
//   Cube      1 × 1 × 1
//   Sphere    1 × 1 × 1 (radius 0.5)
//   Capsule   1 × 2 × 1 (along y)
//   Cylinder  1 × 2 × 1 (along y)
//   Plane     10 × 0 × 10 (in x and z)
//   Quad      1 × 1 × 0 (in x and y, facing −z)
// Bounds are local: the object's scale is not applied (callers scale by the transform they need).
// `model`, when set, is the content path of a glTF 2.0 model (.gltf or .glb) drawn in place of the
// primitive; MeshBounds still reads the primitive's (the model is loaded by the renderer only).
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine::render {

enum class MeshPrimitive { Box, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshFilter final : public Component {
 public:
  MeshPrimitive primitive = MeshPrimitive::Box;
  Vector3 size{1.0f};  // the box's size when primitive is Box
  std::string model;   // a glTF model's content path, or empty

  Bounds MeshBounds() const;

  // The local bounds of a generated primitive (Box reads as a unit box).
  static Bounds PrimitiveBounds(MeshPrimitive primitive);
};

}  // namespace engine::render
