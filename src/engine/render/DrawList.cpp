/*
 * Prepares one frame's draws and counts what they cost. The order is Clear, then filling the view,
 * meshes and quads, then Finish, which sorts the meshes and cuts them into runs. DrawCalls reads
 * those runs, so meshes added after Finish are not counted.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>

namespace engine::render {

void DrawList::Clear() {
  view_.effects.clear();
  view_.videoTexture = -1;
  view_.camera.present = false;
  view_.light.present = false;
  meshes_.clear();
  runs_.clear();
  quads_.Clear();
}

// Call once after each Clear, as runs_ is extended here and not emptied.
void DrawList::Finish() {
  std::sort(meshes_.begin(), meshes_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.key < b.key; });
  for (std::uint32_t i = 0; i < meshes_.size(); ++i) {
    const MeshDraw& d = meshes_[i];
    if (!runs_.empty()) {
      const MeshDraw& head = meshes_[runs_.back().first];
      // Only neighbours in sorted order are joined. Draws that differ in nothing but mesh, sorted
      // as A A B A, give the runs {0,2}, {2,1} and {3,1}.
      if (head.mesh == d.mesh && head.material == d.material && head.texture == d.texture &&
          head.receiveShadows == d.receiveShadows && head.castShadows == d.castShadows) {
        ++runs_.back().count;
        continue;
      }
    }
    runs_.push_back({i, 1});
  }
}

std::array<int, static_cast<std::size_t>(RenderPass::Count)> DrawList::DrawCalls() const {
  std::array<int, static_cast<std::size_t>(RenderPass::Count)> calls{};
  const bool shadows = view_.light.present && view_.light.shadows;
  for (const MeshRun& run : runs_) {
    const MeshDraw& head = meshes_[run.first];
    ++calls[static_cast<std::size_t>(head.Pass())];
    if (shadows && head.Pass() == RenderPass::Opaque) {
      const auto span = std::span(meshes_).subspan(run.first, run.count);
      if (std::any_of(span.begin(), span.end(), [](const MeshDraw& d) { return d.castShadows; }))
        ++calls[static_cast<std::size_t>(RenderPass::Shadow)];
    }
  }
  for (const QuadCommand& c : quads_.Commands()) ++calls[static_cast<std::size_t>(c.pass)];
  if (view_.sky.kind != SkyKind::None) ++calls[static_cast<std::size_t>(RenderPass::Sky)];
  // A non-empty effect list counts one call more than its length: two effects and a video texture
  // make 2 + 1 + 1 = 4.
  calls[static_cast<std::size_t>(RenderPass::Post)] += static_cast<int>(view_.effects.size()) +
                                                       (view_.effects.empty() ? 0 : 1) +
                                                       (view_.videoTexture >= 0 ? 1 : 0);
  return calls;
}

int DrawList::TotalDrawCalls() const {
  const auto calls = DrawCalls();
  return std::accumulate(calls.begin(), calls.end(), 0);
}

}  // namespace engine::render
