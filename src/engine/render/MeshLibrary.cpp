#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/GltfModel.h"
#include "engine/render/Primitives.h"

namespace engine::render {

int MeshLibrary::Add(MeshData mesh) {
  meshes_.push_back(std::move(mesh));
  return static_cast<int>(meshes_.size()) - 1;
}

int MeshLibrary::Find(const MeshFilter& filter) {
  if (!filter.model.empty()) return FindModel(filter.model);
  return FindPrimitive(filter.primitive, filter.size);
}

int MeshLibrary::FindPrimitive(MeshPrimitive primitive, Vector3 boxSize) {
  if (primitive == MeshPrimitive::Box) {
    for (const auto& [size, id] : boxes_)
      if (size == boxSize) return id;
    const int id = Add(MakePrimitiveMesh(primitive, boxSize));
    boxes_.emplace_back(boxSize, id);
    return id;
  }
  int& slot = primitives_[static_cast<int>(primitive)];
  if (slot < 0) slot = Add(MakePrimitiveMesh(primitive));
  return slot;
}

int MeshLibrary::FindModel(const std::string& contentPath) {
  if (auto it = models_.find(contentPath); it != models_.end()) return it->second;
  int id = -1;
  std::string error = "no content folder";
  if (content_)
    if (auto mesh = LoadGltfModel(*content_, contentPath, error)) id = Add(std::move(*mesh));
  if (id < 0) Log::Error("MeshFilter model \"{}\": {}; nothing is drawn", contentPath, error);
  models_.emplace(contentPath, id);
  return id;
}

}  // namespace engine::render
