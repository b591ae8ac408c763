#pragma once
// engine::render::RenderPass: the passes of one frame, in the order they are drawn. The value is
// the top field of every draw's sort key, so sorting a frame's draws orders them by pass first.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine::render {

enum class RenderPass : std::uint8_t { Shadow, Opaque, Sky, Transparent, Particles, Ui, Post, Count };

inline constexpr std::array<std::string_view, static_cast<std::size_t>(RenderPass::Count)> kRenderPassNames{
    "shadow", "opaque", "sky", "transparent", "particles", "ui", "post"};

}  // namespace engine::render
