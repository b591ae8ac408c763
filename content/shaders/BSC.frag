// Full-screen brightness, saturation and contrast (RenderBSC). The backend prepends the #version
// line and precision; inputs: v_uv (0..1 over the screen), _MainTex (the frame so far).
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
out vec4 fragColor;

void main() {
  vec4 source = texture(_MainTex, v_uv);
  vec3 color = source.rgb * _Brightness;
  float luminance = dot(color, vec3(0.2125, 0.7154, 0.0721));
  color = mix(vec3(luminance), color, _Saturation);
  color = mix(vec3(0.5), color, _Contrast);
  fragColor = vec4(color, source.a);
}
