/*
 * Chooses between shared material assets and private copies. The first GetMaterial call copies all
 * slots at once, and DrawnMaterial prefers those copies from then on. Later edits to `materials`
 * therefore show only in slots beyond the copies.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine::render {

const Material& MeshRenderer::DefaultMaterial() {
  static const Material material;
  return material;
}

std::size_t MeshRenderer::MaterialCount() const {
  return std::max<std::size_t>(materials.size(), own_.size());
}

void MeshRenderer::MakeOwnCopies() {
  const std::size_t slots = std::max<std::size_t>(materials.size(), 1);
  own_.reserve(slots);
  for (std::size_t i = 0; i < slots; ++i)
    own_.push_back(i < materials.size() && materials[i] ? *materials[i] : DefaultMaterial());
}

Material& MeshRenderer::GetMaterial(std::size_t index) {
  if (own_.empty()) MakeOwnCopies();
  // Clamps to the last slot: with two slots, index 5 gives slot 1, whereas DrawnMaterial(5) gives
  // the default.
  return own_[std::min(index, own_.size() - 1)];
}

const Material& MeshRenderer::DrawnMaterial(std::size_t index) const {
  if (index < own_.size()) return own_[index];
  if (index < materials.size() && materials[index]) return *materials[index];
  return DefaultMaterial();
}

}  // namespace engine::render
