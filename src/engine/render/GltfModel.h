#pragma once
// engine::render::LoadGltfModel: reads a glTF 2.0 model (.gltf with its buffers, or .glb) from the
// content folder into one mesh: every triangle primitive of every mesh reached from the default
// scene's nodes, placed by the node transforms, merged. Positions are required; missing normals come
// out as +y, missing texture coordinates as 0. Each vertex's colour is its COLOR_0 (float, or
// normalised unsigned byte or short; rgb or rgba) times its primitive's material's baseColorFactor,
// white without either: the mesh's colours multiply the drawing material's. glTF is right-handed with +z
// towards the viewer; our world is left-handed with +z forward, so z is negated (a model authored facing the
// viewer faces -z here, as a character facing the camera should).
//
// A model file is outside input and is read as such: the file and every buffer or image it names
// are resolved through the content root (a URI that leaves the content folder is refused) and read
// with a size limit; every accessor, buffer view and buffer index and every byte range is checked
// before use, with arithmetic that cannot wrap; each node is visited once (a node listed twice, or
// a cycle, adds nothing more); the merged mesh has a vertex and index budget. A model that breaks any
// of that gives nullopt and `error` says why (the caller logs it and draws nothing); nothing throws.
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentRoot.h"
#include "engine/render/MeshData.h"

namespace engine::render {

// The most a merged model may hold; beyond it the model is refused.
inline constexpr std::size_t kMaxModelVertices = 4'000'000;
inline constexpr std::size_t kMaxModelIndices = 12'000'000;

std::optional<MeshData> LoadGltfModel(const ContentRoot& content, std::string_view contentPath,
                                      std::string& error);

}  // namespace engine::render
