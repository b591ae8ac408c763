#pragma once
// engine::render::DrawStyle: what of a material decides how its surfaces are shaded, as opposed to
// their colour. Draws of one mesh with equal styles are one instanced draw: their colours
// ("_Color", "_EmissionColor") travel per instance, so materials that differ only in colour merge.
//   shader          Standard (lit), Unlit, or Toon (lit in bands)
//   texture         a TextureLibrary id (0: plain white)
//   receiveShadows  the renderer's flag
//   bands           Toon: lit steps between the shadow colour and full light ("_Bands", default 3)
//   shadowColor     Toon: what an unlit surface is multiplied by ("_ShadowColor"; default the ambient
//                   light), so shade is a tint, never black
//   rimColor/Power  a fresnel light on the edges facing away from the camera ("_RimColor", off when
//                   unset; "_RimPower", default 3: higher is a thinner rim)
//   outline         an inverted hull this many world units around the mesh ("_Outline", 0: none), in
//                   "_OutlineColor" (default near black); one more draw call per outlined run
#include "engine/math/Color.h"

namespace engine::render {

enum class ShadingModel : int { Standard = 0, Unlit = 1, Toon = 2 };

struct DrawStyle {
  ShadingModel shader = ShadingModel::Standard;
  int texture = 0;
  bool receiveShadows = true;
  float bands = 0.0f;
  Color shadowColor = Color::Black();
  bool hasShadowColor = false;
  Color rimColor = Color::Black();
  float rimPower = 3.0f;
  float outline = 0.0f;
  Color outlineColor = Color::Black();

  bool Rim() const { return rimColor.r + rimColor.g + rimColor.b > 0.0f; }
  bool operator==(const DrawStyle&) const = default;
};

}  // namespace engine::render
