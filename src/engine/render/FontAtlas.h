#pragma once
// engine::render::FontAtlas: one font baked once into a glyph atlas (stb_truetype) and the layout
// of text with it. The game's fonts ship in the content folder (FontLibrary finds them); glyphs of
// Latin-1 (U+0020..U+00FF) are baked at kBakePixels and scaled to the size asked; other characters
// draw as '?'. The atlas is white with the coverage in alpha, so tinting is a multiply.
// BuiltIn() needs no file: blocky capitals, digits and common punctuation (lower case drawn as
// capitals, anything else as a hollow box), for when no font can be read.
//
// A small block of the atlas is solid white (WhiteUv()), so plain UI rectangles and text share
// one texture and a whole HUD batches into one draw.
//
// Layout: lines split at '\n', each `LineHeight(size)` tall; a line's width is the sum of its
// advances. Text is placed inside a rectangle by its alignment (left / centre / right, top /
// middle / bottom), with no wrapping: a line wider than the rectangle runs past it.
#include <array>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/TextureData.h"

namespace engine::render {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct GlyphQuad {
  Vector2 min{0.0f};  // pixels, y up
  Vector2 max{0.0f};
  Vector2 uvMin{0.0f};
  Vector2 uvMax{0.0f};
};

class FontAtlas {
 public:
  static constexpr float kBakePixels = 48.0f;
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kAtlasHeight = 512;

  // Throws std::runtime_error when the file cannot be read or is not a font.
  explicit FontAtlas(const std::filesystem::path& fontFile);
  static FontAtlas BuiltIn();

  const TextureData& Atlas() const { return atlas_; }
  // Frees the atlas's pixels once they are copied where they are drawn from (layout keeps working).
  void ReleasePixels() { atlas_ = {}; }
  // A texture coordinate inside the atlas's white block.
  static Vector2 WhiteUv() {
    return {(static_cast<float>(kAtlasWidth) - 2.0f) / kAtlasWidth, 2.0f / kAtlasHeight};
  }
  float LineHeight(float size) const { return lineHeight_ * size / kBakePixels; }
  float LineWidth(std::string_view line, float size) const;

  // Appends the glyph quads of `text` laid out in the rectangle [min, max] (pixels, y up).
  void Layout(std::string_view text, float size, Vector2 min, Vector2 max, TextAlign align,
              TextVerticalAlign vertical, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, advance;
  };
  FontAtlas() = default;
  const Glyph& GlyphOf(unsigned codepoint) const;
  void FinishAtlas(const std::vector<unsigned char>& coverage);

  TextureData atlas_;
  std::array<Glyph, 224> glyphs_{};
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
};

// The next code point of UTF-8 text at `i` (advanced past it); a broken byte reads as '?'.
unsigned NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace engine::render
