#pragma once
// engine::render::FogMode: how fog thickens with distance. Linear between the start and end
// distances; exponential and exponential squared by density. The values are the ones scene files
// and the look setters use.
namespace engine::render {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

}  // namespace engine::render
