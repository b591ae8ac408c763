/*
 * A plain value type with named constants, interpolation and conversion from bytes; the channels
 * themselves are not held to their range.
 */
#pragma once
// An RGBA colour with float channels in 0..1 (the shader `_Color` property and UI colours).
#include <algorithm>

namespace engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }

  static Color Lerp(const Color& x, const Color& y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return LerpUnclamped(x, y, t);
  }
  // A t outside 0..1 extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // From 0..255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // The float divisor avoids integer division, which would turn 128 into 0 instead of about
    // 0.502.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // Compares channels exactly, so colours reached by different arithmetic may be unequal.
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
