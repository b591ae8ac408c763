// The depth buffer as grey (near dark, far white), raised to a power to spread the near range.
uniform float _DepthPower;
void main() {
  float depth = texture(_CameraDepthTexture, v_uv).r;
  o_color = vec4(vec3(pow(depth, _DepthPower)), 1.0);
}
