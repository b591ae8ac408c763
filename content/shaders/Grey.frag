// Grey-scale blend: 0 leaves the picture, 1 turns it fully grey (Rec. 601 luma).
uniform float _Luminosity;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  o_color = vec4(mix(c.rgb, vec3(luma), clamp(_Luminosity, 0.0, 1.0)), c.a);
}
