/*
 * Measures a piece's footprint from its mesh bounds and the mesh object's own scale.
 */
#include "runner/kit/BlockSection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

namespace Qorvex::Runner {

void BlockSection::Init() {
  const auto* filter = GetGameObject().GetComponentInChildren<engine::render::MeshFilter>(true);
  if (!filter) {
    engine::Log::Warning(
        "BlockSection on '{}': no MeshFilter on the piece or below it; its lengths stay {} x {}", Name(),
        lengthX, lengthZ);
    return;
  }
  const engine::Vector3 size = filter->MeshBounds().size;
  // This is the local scale, so scaling on parent objects does not enter the lengths.
  const engine::Vector3 scale = filter->GetTransform().LocalScale();
  // Bounds of 2 × 10 in x and z with scales 1.5 and 2 give lengthX 3 and lengthZ 20.
  lengthZ = size.z * scale.z;
  lengthX = size.x * scale.x;
}

}  // namespace Qorvex::Runner
