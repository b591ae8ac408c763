#pragma once
// A looping clip of `length` seconds that moves nothing (the tests check which clip plays).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/ClipLoader.h"

namespace test {

inline engine::anim::ClipPtr StillClip(const std::string& name, float length = 1.0f) {
  const nlohmann::json clip = {{"name", name},
                               {"length", length},
                               {"loop", true},
                               {"curves", {{{"path", ""}, {"scale", {{{"t", 0}, {"v", {1, 1, 1}}}}}}}}};
  return engine::anim::ParseClip(clip, name).clip;
}

}  // namespace test
