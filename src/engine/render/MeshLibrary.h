#pragma once
// engine::render::MeshLibrary: the meshes a world's renderers show, each made once and named by a
// small id: the primitives (a Box per distinct size), and glTF models by content path (loaded on
// first use from the content folder; a model that fails is logged once with its path and error,
// and its renderers draw nothing). Ids are stable for the library's life; the drawing backend
// uploads each id once. Lookups of known meshes allocate nothing.
// For drawing, every Box is the unit cube scaled by its size (FindForDrawing), so boxes of all sizes
// share one mesh and draw as instances of it. Each mesh's local bounds are kept for culling.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshFilter.h"

namespace engine::render {

class MeshLibrary {
 public:
  // `content` resolves model paths; null: models are refused (no content folder).
  explicit MeshLibrary(const ContentRoot* content = nullptr) : content_(content) {}

  // The mesh a filter shows, or -1 when there is nothing to draw.
  int Find(const MeshFilter& filter);
  // The mesh to draw for a filter and the scale to draw it with (a Box: the unit cube × its size).
  int FindForDrawing(const MeshFilter& filter, Vector3& scale);
  int FindPrimitive(MeshPrimitive primitive, Vector3 boxSize = Vector3(1.0f));
  int FindModel(const std::string& contentPath);

  const MeshData& Get(int id) const { return meshes_.at(static_cast<std::size_t>(id)); }
  const Bounds& GetBounds(int id) const { return bounds_[static_cast<std::size_t>(id)]; }
  int Count() const { return static_cast<int>(meshes_.size()); }

 private:
  int Add(MeshData mesh);

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  const ContentRoot* content_;
  std::vector<MeshData> meshes_;
  std::vector<Bounds> bounds_;
  int primitives_[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<std::pair<Vector3, int>> boxes_;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> models_;
};

}  // namespace engine::render
