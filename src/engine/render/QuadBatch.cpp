/*
 * Collects triangles into one vertex list and a list of commands, each covering a consecutive
 * range of it. Every add first settles which command is open, then appends vertices and raises
 * that command's count by the same number.
 */
#include "engine/render/QuadBatch.h"

namespace engine::render {

void QuadBatch::Clear() {
  vertices_.clear();
  commands_.clear();
}

void QuadBatch::Begin(RenderPass pass, int texture, BlendMode blend) {
  if (!commands_.empty()) {
    const QuadCommand& last = commands_.back();
    if (last.pass == pass && last.texture == texture && last.blend == blend) return;
  }
  // The range starts at the current end of the list, so this must run before the vertices are
  // appended.
  commands_.push_back({pass, texture, blend, static_cast<std::uint32_t>(vertices_.size()), 0});
}

void QuadBatch::AddQuad(RenderPass pass, int texture, BlendMode blend, const QuadVertex (&c)[4]) {
  Begin(pass, texture, blend);
  for (const QuadVertex* v : {&c[0], &c[1], &c[2], &c[0], &c[2], &c[3]}) vertices_.push_back(*v);
  commands_.back().count += 6;
}

void QuadBatch::AddFan(RenderPass pass, int texture, BlendMode blend, std::span<const QuadVertex> polygon) {
  // Leaves before Begin, so no empty command is cut. Five corners make 3 triangles, 9 vertices.
  if (polygon.size() < 3) return;
  Begin(pass, texture, blend);
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    vertices_.push_back(polygon[0]);
    vertices_.push_back(polygon[i]);
    vertices_.push_back(polygon[i + 1]);
  }
  commands_.back().count += static_cast<std::uint32_t>(3 * (polygon.size() - 2));
}

}  // namespace engine::render
