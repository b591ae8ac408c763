#pragma once
// engine::render::MeshLibrary: the meshes a world's renderers show, each made once and named by a
// small id: the primitives (a Box per distinct size), and glTF models by content path (loaded on
// first use from the content folder; a model that fails is logged once with its path and error,
// and its renderers draw nothing). Ids are stable for the library's life; the drawing backend
// uploads each id once. Lookups of known meshes allocate nothing.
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
  int FindPrimitive(MeshPrimitive primitive, Vector3 boxSize = Vector3(1.0f));
  int FindModel(const std::string& contentPath);

  const MeshData& Get(int id) const { return meshes_.at(static_cast<std::size_t>(id)); }
  int Count() const { return static_cast<int>(meshes_.size()); }

 private:
  int Add(MeshData mesh);

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  const ContentRoot* content_;
  std::vector<MeshData> meshes_;
  int primitives_[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<std::pair<Vector3, int>> boxes_;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> models_;
};

}  // namespace engine::render
