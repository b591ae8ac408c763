#pragma once
// engine::render::DrawList: everything one frame draws, built by FrameBuilder from the world and
// read only by the drawing backend, so headless code can test what would be drawn:
//   view     camera, light, fog, ambient, sky, effects (FrameView)
//   meshes   one MeshDraw per mesh renderer, sorted by key (pass, then shader / material / mesh
//            for opaque draws, far to near for transparent ones)
//   runs     the sorted meshes cut into runs of one mesh with one material: one instanced draw each
//   quads    particles, world sprites, UI images and text in the one batcher
//   counters per pass: draw calls the backend will issue
// Clear() keeps every buffer's capacity: a steady frame allocates nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/FrameView.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderPass.h"

namespace engine::render {

struct MeshRun {
  std::uint32_t first = 0;  // index into Meshes()
  std::uint32_t count = 0;
};

class DrawList {
 public:
  void Clear();
  FrameView& View() { return view_; }
  const FrameView& View() const { return view_; }

  void AddMesh(const MeshDraw& draw) { meshes_.push_back(draw); }
  // Sorts the meshes by key and cuts them into runs.
  void Finish();

  std::span<const MeshDraw> Meshes() const { return meshes_; }
  std::span<const MeshRun> Runs() const { return runs_; }
  QuadBatch& Quads() { return quads_; }
  const QuadBatch& Quads() const { return quads_; }

  // Draw calls per pass as the backend issues them: one per run (and per shadow-casting run in
  // the shadow pass), one per quad command, one for the sky, one per effect.
  std::array<int, static_cast<std::size_t>(RenderPass::Count)> DrawCalls() const;
  int TotalDrawCalls() const;

 private:
  FrameView view_;
  std::vector<MeshDraw> meshes_;
  std::vector<MeshRun> runs_;
  QuadBatch quads_;
};

}  // namespace engine::render
