#pragma once
// engine::render::MakePrimitiveMesh: the geometry of MeshFilter's built-in primitives, generated in
// code with the bounds MeshFilter::PrimitiveBounds promises (Box takes `boxSize`, the others
// ignore it). Normals point outwards; texture coordinates run 0..1 over each face or around the
// round shapes. Triangles are drawn from both sides, so their winding is not a contract.
#include "engine/render/MeshData.h"
#include "engine/render/MeshFilter.h"

namespace engine::render {

MeshData MakePrimitiveMesh(MeshPrimitive primitive, Vector3 boxSize = Vector3(1.0f));

}  // namespace engine::render
