#pragma once
// engine::render::LoadGltfModel: reads a glTF 2.0 model (.gltf with its buffers, or .glb) into one
// mesh: every triangle primitive of every mesh reached from the default scene's nodes, placed by
// the node transforms, merged. Positions are required; missing normals come out as +y, missing
// texture coordinates as 0. Each vertex's colour is its COLOR_0 (float, or normalised unsigned byte
// or short; rgb or rgba) times its primitive's material's baseColorFactor, white without either:
// the mesh's colours multiply the drawing material's. glTF is right-handed with +z towards the viewer; our
// world is left-handed with +z forward, so z is negated (a model authored facing the viewer faces -z here, as
// a character facing the camera should). A file that cannot be read or holds no triangles gives nullopt and
// `error` says why.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/MeshData.h"

namespace engine::render {

std::optional<MeshData> LoadGltfModel(const std::filesystem::path& file, std::string& error);

}  // namespace engine::render
