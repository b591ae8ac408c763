#pragma once
// engine::render::MeshRenderer: draws its object's mesh (the MeshFilter beside it) with one material
// per sub-mesh slot. `materials` are the shared assets from content; GetMaterial(i) hands out this
// renderer's own copy of slot i (made, for every slot, on first request), which the game may
// change (a lamp's "_Color") without touching other objects that share the asset. Once copies
// exist the renderer draws them; before, the shared assets. A slot without an asset draws with
// the default material (Standard, white).
// Drawing is the renderer's; headless runs keep the state only.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine::render {

class MeshRenderer final : public Component {
 public:
  std::vector<std::shared_ptr<const Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's copy of slot `index` (slot 0 when there are no slots: one is made).
  Material& GetMaterial(std::size_t index = 0);
  std::size_t MaterialCount() const;
  bool HasOwnMaterials() const { return !own_.empty(); }

  // What slot `index` is drawn with: the renderer's copy, else the shared asset, else the default.
  const Material& DrawnMaterial(std::size_t index) const;

  static const Material& DefaultMaterial();

 private:
  void MakeOwnCopies();

  std::vector<Material> own_;
};

}  // namespace engine::render
