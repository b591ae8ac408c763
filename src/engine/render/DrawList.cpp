/*
 * Cuts the mesh draws and shadow casters gathered over a frame into runs that can be drawn
 * together, and counts the draw calls that result. The lists are filled after Clear, then Finish
 * sorts and cuts them. Marking runs as merged comes after Finish, since the marks index runs that
 * exist only then. DrawCalls keeps no counters but works from the lists each time, so its numbers
 * hold once runs and merged batches are settled.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>

namespace engine::render {

void DrawList::Clear() {
  view_.effects.clear();
  view_.videoTexture = -1;
  // Of the camera and light only these flags are reset; their other values stay from the frame
  // before and mean nothing while present is false.
  view_.camera.present = false;
  view_.light.present = false;
  view_.light.castsShadows = false;
  styles_.clear();
  meshes_.clear();
  runs_.clear();
  shadows_.clear();
  shadowRuns_.clear();
  mergedVertices_.clear();
  mergedIndices_.clear();
  merged_.clear();
  culled_ = 0;
  quads_.Clear();
}

int DrawList::AddStyle(const DrawStyle& style, bool merge) {
  // Runs compare style indices, not contents, so a style added without merge never shares a run
  // with an equal one.
  if (merge)
    for (std::size_t i = styles_.size(); i-- > 0;)
      if (styles_[i] == style) return static_cast<int>(i);
  styles_.push_back(style);
  return static_cast<int>(styles_.size()) - 1;
}

void DrawList::Finish() {
  std::sort(meshes_.begin(), meshes_.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.key < b.key; });
  // Each draw is compared with the head of the last run only, which is why sorting comes first:
  // meshes A A B A of one style and pass would give runs {0,2}, {2,1}, {3,1}. runs_ must be empty
  // on entry, as Clear leaves it.
  for (std::uint32_t i = 0; i < meshes_.size(); ++i) {
    const MeshDraw& d = meshes_[i];
    if (!runs_.empty()) {
      const MeshDraw& head = meshes_[runs_.back().first];
      if (head.mesh == d.mesh && head.style == d.style && head.Pass() == d.Pass()) {
        ++runs_.back().count;
        continue;
      }
    }
    runs_.push_back({i, 1});
  }
  std::sort(shadows_.begin(), shadows_.end(),
            [](const ShadowDraw& a, const ShadowDraw& b) { return a.mesh < b.mesh; });
  for (std::uint32_t i = 0; i < shadows_.size(); ++i) {
    if (!shadowRuns_.empty() && shadows_[shadowRuns_.back().first].mesh == shadows_[i].mesh) {
      ++shadowRuns_.back().count;
      continue;
    }
    shadowRuns_.push_back({i, 1});
  }
}

std::array<int, static_cast<std::size_t>(RenderPass::Count)> DrawList::DrawCalls() const {
  std::array<int, static_cast<std::size_t>(RenderPass::Count)> calls{};
  auto outlined = [this](int style) { return styles_[static_cast<std::size_t>(style)].outline > 0.0f; };
  for (const MeshRun& run : runs_) {
    if (run.merged) continue;
    const MeshDraw& head = meshes_[run.first];
    calls[static_cast<std::size_t>(head.Pass())] += outlined(head.style) ? 2 : 1;
  }
  const bool shadows = view_.camera.present && view_.light.castsShadows;
  for (const MergedBatch& batch : merged_) {
    // A negative style marks the shadow batch, which costs a call only when the shadow pass is
    // drawn.
    if (batch.style >= 0)
      calls[static_cast<std::size_t>(RenderPass::Opaque)] += outlined(batch.style) ? 2 : 1;
    else if (shadows)
      ++calls[static_cast<std::size_t>(RenderPass::Shadow)];
  }
  if (shadows)
    for (const MeshRun& run : shadowRuns_)
      if (!run.merged) ++calls[static_cast<std::size_t>(RenderPass::Shadow)];
  for (const QuadCommand& c : quads_.Commands())
    if (c.count > 0) ++calls[static_cast<std::size_t>(c.pass)];
  if (view_.camera.present && view_.sky.kind != SkyKind::None)
    ++calls[static_cast<std::size_t>(RenderPass::Sky)];
  const bool effects = view_.camera.present && !view_.effects.empty();
  // Two effects and a playing video give 2 + 1 + 1 = 4 calls.
  calls[static_cast<std::size_t>(RenderPass::Post)] +=
      (effects ? static_cast<int>(view_.effects.size()) + 1 : 0) + (view_.videoTexture >= 0 ? 1 : 0);
  return calls;
}

int DrawList::TotalDrawCalls() const {
  const auto calls = DrawCalls();
  return std::accumulate(calls.begin(), calls.end(), 0);
}

}  // namespace engine::render
