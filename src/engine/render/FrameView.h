#pragma once
// engine::render::FrameView: what one frame shows besides its draws: the camera, the light, the
// fog, the ambient light, the sky and the clear colour, as plain values copied from the world.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/FogMode.h"

namespace engine {
class GameObject;
}

namespace engine::render {

class ImageEffect;

enum class SkyKind { None, Solid, Gradient, Procedural };

struct CameraView {
  bool present = false;
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Vector3 position{0.0f};
  Vector3 forward{0.0f, 0.0f, 1.0f};
  Vector3 right{1.0f, 0.0f, 0.0f};
  Vector3 up{0.0f, 1.0f, 0.0f};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

struct LightView {
  bool present = false;
  Vector3 direction{0.0f, -1.0f, 0.0f};  // where the light travels
  Color color = Color::White();
  float intensity = 1.0f;
  bool shadows = false;
  float shadowStrength = 0.6f;
  // Set by the builder when the frame has a shadow pass (a camera and a light with shadows): the
  // light's box (see FrameBuilder::ShadowBox), which the depth map covers and casters are culled by.
  bool castsShadows = false;
  Matrix4 viewProjection{1.0f};
};

struct FogView {
  bool enabled = false;
  FogMode mode = FogMode::Linear;
  Color color;
  float density = 0.01f;
  float start = 0.0f;
  float end = 300.0f;
};

struct SkyView {
  SkyKind kind = SkyKind::None;
  Color top, horizon, bottom;  // Solid: top only; Procedural: top = sky tint, bottom = ground
  float sunSize = 0.04f;
};

struct FrameView {
  int width = 0;
  int height = 0;
  CameraView camera;
  LightView light;
  FogView fog;
  Color ambient;
  SkyView sky;
  Color clearColor;
  std::vector<ImageEffect*> effects;  // the main camera's enabled effects, in component order
  int videoTexture = -1;              // a playing video's picture, drawn over the whole screen
};

}  // namespace engine::render
