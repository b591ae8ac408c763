#pragma once
// engine::render::Material: what a surface looks like: a shader by name and its properties. A
// settings asset in content ("materials/Gate.json"):
//   {"type": "Material", "shader": "Standard",
//    "colors": [{"name": "_Color", "value": [0.9, 0.2, 0.2, 1]},
//               {"name": "_EmissionColor", "value": [0, 0, 0, 1]}],
//    "floats": [{"name": "_Glossiness", "value": 0.2}],
//    "texture": "textures/Tiles.png", "transparent": false}
// Shaders the renderer knows: "Standard" (lit, shadowed, fogged), "Unlit" (colour and texture
// only), and the sky shaders "Sky/Solid" (_Color), "Sky/Gradient" (_TopColor, _HorizonColor,
// _BottomColor) and "Sky/Procedural" (_SkyTint, _GroundColor, _SunSize). "transparent" draws it
// blended, after the opaque pass, far to near.
// Assets are shared read-only; a renderer hands out its own copy to change (MeshRenderer::GetMaterial).
// A property that was never set reads as the shader's default: white for colours, 0 for floats.
// `Version()` counts changes, so a renderer can tell that a copy changed without comparing it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MaterialProperty.h"

namespace engine::render {

class Material {
 public:
  std::string shader = "Standard";
  std::vector<MaterialColor> colors;
  std::vector<MaterialFloat> floats;
  std::string texture;  // a content path of a PNG, or empty
  bool transparent = false;

  bool HasColor(std::string_view property) const;
  Color GetColor(std::string_view property) const;
  Color GetColor(int propertyId) const;
  void SetColor(std::string_view property, const Color& value);
  void SetColor(int propertyId, const Color& value);

  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);

  // The main colour ("_Color").
  Color MainColor() const { return GetColor(kMainColorId()); }

  std::uint32_t Version() const { return version_; }

 private:
  static int kMainColorId();
  MaterialColor* FindColor(int propertyId);
  const MaterialColor* FindColor(int propertyId) const;

  std::uint32_t version_ = 0;
};

}  // namespace engine::render
