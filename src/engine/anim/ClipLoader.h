#pragma once
// Loading clips from content files (JSON). The format, one object a file:
//
//   { "name": "Run",            optional; the file's stem when left out
//     "length": 0.8,            seconds, > 0
//     "loop": true,             optional, false when left out
//     "curves": [
//       { "path": "Hips/Spine", the part below the animated object; "" for the object itself
//         "position": [ { "t": 0, "v": [0, 1, 0] }, ... ],     local position keys
//         "rotation": [ { "t": 0, "euler": [0, 90, 0] }, ... ], degrees, applied Z then X then Y,
//                     or { "t": 0, "quat": [x, y, z, w] }
//         "scale":    [ { "t": 0, "v": [1, 1, 1] }, ... ] } ] }
//
// Every channel is optional. Key times lie in 0..length and never go backwards.
//
// A bad file never throws and never crashes: the result carries no clip and an error that names
// the file and the JSON pointer of the field at fault ("content/clips/run.json: /curves/0/path:
// expected a string"), and the error is logged. The content loader plugs in through ParseClip, which
// takes an already parsed document.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine::anim {

struct ClipLoadResult {
  ClipPtr clip;       // null when the file was rejected
  std::string error;  // empty on success

  explicit operator bool() const { return clip != nullptr; }
};

// Reads and parses a clip file; logs the error when it is rejected.
ClipLoadResult LoadClip(const std::filesystem::path& path);
// Parses a clip from a document read elsewhere; `source` names it in errors (usually its path).
// Does not log.
ClipLoadResult ParseClip(const nlohmann::json& document, std::string_view source);

}  // namespace engine::anim
