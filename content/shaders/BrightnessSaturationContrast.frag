// Brightness scales the colour, saturation blends from its grey, contrast pushes it from mid grey.
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  vec3 rgb = c.rgb * _Brightness;
  float luma = dot(rgb, vec3(0.2125, 0.7154, 0.0721));
  rgb = mix(vec3(luma), rgb, _Saturation);
  rgb = mix(vec3(0.5), rgb, _Contrast);
  o_color = vec4(rgb, c.a);
}
