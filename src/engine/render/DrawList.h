#pragma once
// engine::render::DrawList: everything one frame draws, built by FrameBuilder from the world and
// read only by the drawing backend, so headless code can test what would be drawn:
//   view     camera, light (with its shadow box), fog, ambient, sky, effects (FrameView)
//   styles   the frame's distinct DrawStyles; each mesh draw names one
//   meshes   one MeshDraw per mesh renderer in view, sorted by key (pass, then shader / style /
//            mesh for opaque draws, far to near for transparent ones)
//   runs     the sorted meshes cut into runs of one mesh with one style: one instanced draw each
//            (and a second one for its outline when the style has one)
//   shadows  the shadow casters inside the light's box (in view or not: a pillar behind the camera
//            still shades the floor ahead), sorted by mesh and cut into runs of one mesh each
//   merged   runs too small to be worth a draw call of their own (a few instances of a low-poly
//            mesh: a character's parts), merged per style into one world-space mesh, and the
//            small shadow runs into one (FrameBuilder decides; the backend draws them)
//   quads    particles, world sprites, UI images and text in the one batcher
//   counters per pass: draw calls the backend will issue
// Clear() keeps every buffer's capacity: a steady frame allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawStyle.h"
#include "engine/render/FrameView.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderPass.h"

namespace engine::render {

struct MeshRun {
  std::uint32_t first = 0;  // index into Meshes() (or ShadowCasters() for shadow runs)
  std::uint32_t count = 0;
  bool merged = false;  // drawn as part of a merged batch instead of on its own
};

// Small runs of different meshes with one style, their vertices placed in the world on the CPU
// (colour baked in) and drawn as one: `first`/`count` index MergedIndices(); style -1 is the
// shadow pass's batch of every merged caster.
struct MergedBatch {
  int style = -1;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class DrawList {
 public:
  void Clear();
  FrameView& View() { return view_; }
  const FrameView& View() const { return view_; }

  // The style's index, an equal one's when `merge` (else always a new one).
  int AddStyle(const DrawStyle& style, bool merge);
  void AddMesh(const MeshDraw& draw) { meshes_.push_back(draw); }
  void AddShadowCaster(int mesh, const Matrix4& model) { shadows_.push_back({mesh, model}); }
  // Merged batches: vertices in world space, indices into them, the batch over indices [first, end).
  std::vector<MeshVertex>& MergedVertices() { return mergedVertices_; }
  std::vector<std::uint32_t>& MergedIndices() { return mergedIndices_; }
  void MarkMerged(std::size_t run) { runs_[run].merged = true; }
  void MarkShadowMerged(std::size_t run) { shadowRuns_[run].merged = true; }
  void AddMergedBatch(const MergedBatch& batch) { merged_.push_back(batch); }
  // A mesh renderer the builder looked at and left out (outside the view and the shadow box).
  void CountCulled() { ++culled_; }
  // Sorts the meshes by key and the casters by mesh, and cuts both into runs.
  void Finish();

  std::span<const DrawStyle> Styles() const { return styles_; }
  std::span<const MeshDraw> Meshes() const { return meshes_; }
  std::span<const MeshRun> Runs() const { return runs_; }
  std::span<const ShadowDraw> ShadowCasters() const { return shadows_; }
  std::span<const MeshRun> ShadowRuns() const { return shadowRuns_; }
  int Culled() const { return culled_; }
  std::span<const MeshVertex> MergedVertices() const { return mergedVertices_; }
  std::span<const std::uint32_t> MergedIndices() const { return mergedIndices_; }
  std::span<const MergedBatch> MergedBatches() const { return merged_; }
  QuadBatch& Quads() { return quads_; }
  const QuadBatch& Quads() const { return quads_; }

  // Draw calls per pass as the backend issues them: one per run or merged batch, one more per
  // outlined one, one per shadow run or merged shadow batch, one per quad command, one for the sky, one per
  // effect and one for the copy after the effects, one for a playing video.
  std::array<int, static_cast<std::size_t>(RenderPass::Count)> DrawCalls() const;
  int TotalDrawCalls() const;

 private:
  FrameView view_;
  std::vector<DrawStyle> styles_;
  std::vector<MeshDraw> meshes_;
  std::vector<MeshRun> runs_;
  std::vector<ShadowDraw> shadows_;
  std::vector<MeshRun> shadowRuns_;
  std::vector<MeshVertex> mergedVertices_;
  std::vector<std::uint32_t> mergedIndices_;
  std::vector<MergedBatch> merged_;
  int culled_ = 0;
  QuadBatch quads_;
};

}  // namespace engine::render
