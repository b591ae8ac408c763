#pragma once
// engine::render::ShaderProperty: the id of a named shader property ("_Color", "_EmissionColor",
// "_Brightness"), interned once per name so that code which sets a property every frame compares
// integers, not strings. Ids are process-wide and stable for the run; names are what content uses.
#include <string>
#include <string_view>

namespace engine::render {

class ShaderProperty {
 public:
  static int ToId(std::string_view name);
  static const std::string& Name(int id);  // empty for an unknown id
};

// The properties the built-in shaders read.
inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";

}  // namespace engine::render
