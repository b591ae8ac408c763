/*
 * Turns mesh filters into small integer ids, building or loading a mesh on first request and
 * answering repeats from per-kind caches. New meshes enter through Add, which appends to meshes_
 * and bounds_ together, so one id indexes both.
 */
#include "engine/render/MeshLibrary.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Primitives.h"

namespace engine::render {

int MeshLibrary::Add(MeshData mesh) {
  mesh.ComputeOutlineNormals();
  bounds_.push_back(mesh.ComputeBounds());
  meshes_.push_back(std::move(mesh));
  return static_cast<int>(meshes_.size()) - 1;
}

int MeshLibrary::Find(const MeshFilter& filter) {
  if (!filter.model.empty()) return FindModel(filter.model);
  return FindPrimitive(filter.primitive, filter.size);
}

int MeshLibrary::FindForDrawing(const MeshFilter& filter, Vector3& scale) {
  scale = Vector3(1.0f);
  if (!filter.model.empty()) return FindModel(filter.model);
  // A flat box keeps a mesh of its own: a zero scale would leave its normals undefined.
  if (filter.primitive == MeshPrimitive::Box &&
      std::abs(filter.size.x * filter.size.y * filter.size.z) > 1e-9f) {
    // A box of size (2, 3, 4) yields the shared cube's id with scale (2, 3, 4).
    scale = filter.size;
    return FindPrimitive(MeshPrimitive::Cube);
  }
  return FindPrimitive(filter.primitive);
}

int MeshLibrary::FindPrimitive(MeshPrimitive primitive, Vector3 boxSize) {
  if (primitive == MeshPrimitive::Box) {
    // Sizes match by exact float equality, so even a tiny difference adds another mesh.
    for (const auto& [size, id] : boxes_)
      if (size == boxSize) return id;
    const int id = Add(MakePrimitiveMesh(primitive, boxSize));
    boxes_.emplace_back(boxSize, id);
    return id;
  }
  // The enum value is the index, so a new primitive needs a larger primitives_ array.
  int& slot = primitives_[static_cast<int>(primitive)];
  if (slot < 0) slot = Add(MakePrimitiveMesh(primitive));
  return slot;
}

int MeshLibrary::FindModel(const std::string& contentPath) {
  if (auto it = models_.find(contentPath); it != models_.end()) return it->second;
  int id = -1;
  std::string error = "no content folder";
  if (content_) {
    if (auto resolved = content_->Resolve(contentPath, error)) {
      if (auto mesh = LoadGltfModel(resolved->absolute, error)) id = Add(std::move(*mesh));
    }
  }
  if (id < 0) Log::Warning("MeshFilter model \"{}\": {}; nothing is drawn", contentPath, error);
  // Failures are cached as -1 too, so a bad path is neither retried nor logged again.
  models_.emplace(contentPath, id);
  return id;
}

}  // namespace engine::render
