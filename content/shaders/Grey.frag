// Full-screen grey scale (TestRenderImage): the frame blended toward its luminance by _Luminosity
// (0 unchanged, 1 all grey). Inputs: v_uv, _MainTex.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Luminosity;
out vec4 fragColor;

void main() {
  vec4 source = texture(_MainTex, v_uv);
  float luminance = dot(source.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(source.rgb, vec3(luminance), _Luminosity), source.a);
}
