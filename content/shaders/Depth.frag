// Full-screen depth view (RenderDepth): near is black, far is white, the linear 0..1 depth raised
// to _DepthPower. Inputs: v_uv, _CameraDepthTexture (the camera's depth, 0 near .. 1 far).
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform float _DepthPower;
out vec4 fragColor;

void main() {
  float depth = texture(_CameraDepthTexture, v_uv).r;
  float shade = pow(clamp(depth, 0.0, 1.0), _DepthPower);
  fragColor = vec4(vec3(shade), 1.0);
}
