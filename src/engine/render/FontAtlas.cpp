#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/storage/BoundedRead.h"

namespace engine::render {

std::filesystem::path FontAtlas::DefaultFontFile() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) {
  std::string error;
  const std::optional<std::string> bytes = ReadFileBounded(fontFile, read_limit::kModel, error);
  const std::vector<unsigned char> ttf =
      bytes ? std::vector<unsigned char>(bytes->begin(), bytes->end()) : std::vector<unsigned char>();
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    throw std::runtime_error("font \"" + fontFile.string() + "\" cannot be read as a TrueType font");
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
  std::array<stbtt_bakedchar, 224> baked{};
  const int usedRows = stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, coverage.data(), kAtlasWidth,
                                            kAtlasHeight, 32, 224, baked.data());
  // Negative: not every glyph fitted; the white block needs the last four rows free.
  if (usedRows <= 0 || usedRows > kAtlasHeight - 4)
    throw std::runtime_error("font \"" + fontFile.string() + "\" does not fit its glyph atlas");
  for (std::size_t i = 0; i < baked.size(); ++i) {
    const stbtt_bakedchar& b = baked[i];
    const auto f = [](unsigned short v) { return static_cast<float>(v); };  // clang: no narrowing in {}
    glyphs_[i] = {f(b.x0), f(b.y0), f(b.x1), f(b.y1), b.xoff, b.yoff, b.xadvance};
  }
  // The white block in the bottom-right corner, which the glyphs (packed from the top) never reach.
  for (int y = kAtlasHeight - 4; y < kAtlasHeight; ++y)
    for (int x = kAtlasWidth - 4; x < kAtlasWidth; ++x)
      coverage[static_cast<std::size_t>(y) * kAtlasWidth + x] = 255;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  ascent_ = static_cast<float>(ascent) * scale;
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  // Rows bottom-up as the renderer's textures are; white with the coverage as alpha.
  atlas_.width = kAtlasWidth;
  atlas_.height = kAtlasHeight;
  atlas_.pixels.resize(coverage.size() * 4);
  for (int y = 0; y < kAtlasHeight; ++y)
    for (int x = 0; x < kAtlasWidth; ++x) {
      const std::size_t dst = (static_cast<std::size_t>(kAtlasHeight - 1 - y) * kAtlasWidth + x) * 4;
      atlas_.pixels[dst] = atlas_.pixels[dst + 1] = atlas_.pixels[dst + 2] = 255;
      atlas_.pixels[dst + 3] = coverage[static_cast<std::size_t>(y) * kAtlasWidth + x];
    }
}

unsigned NextCodepoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
  if (extra < 0) return '?';
  unsigned cp = c & (0x3fu >> extra);
  for (; extra > 0; --extra) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3fu);
  }
  return cp;
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(unsigned codepoint) const {
  if (codepoint < 32 || codepoint >= 32 + glyphs_.size()) codepoint = '?';
  return glyphs_[codepoint - 32];
}

float FontAtlas::LineWidth(std::string_view line, float size) const {
  float width = 0.0f;
  for (std::size_t i = 0; i < line.size();) width += GlyphOf(NextCodepoint(line, i)).advance;
  return width * size / kBakePixels;
}

void FontAtlas::Layout(std::string_view text, float size, Vector2 min, Vector2 max, TextAlign align,
                       TextVerticalAlign vertical, std::vector<GlyphQuad>& out) const {
  if (text.empty() || size <= 0.0f) return;
  const float scale = size / kBakePixels;
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  const float blockHeight = LineHeight(size) * static_cast<float>(lines);
  float top = max.y;
  if (vertical == TextVerticalAlign::Middle) top = (min.y + max.y + blockHeight) * 0.5f;
  if (vertical == TextVerticalAlign::Bottom) top = min.y + blockHeight;
  std::size_t start = 0;
  for (std::size_t line = 0; line < lines; ++line) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    const float width = LineWidth(part, size);
    float x = min.x;
    if (align == TextAlign::Center) x = (min.x + max.x - width) * 0.5f;
    if (align == TextAlign::Right) x = max.x - width;
    const float baseline = top - LineHeight(size) * static_cast<float>(line) - ascent_ * scale;
    for (std::size_t i = 0; i < part.size();) {
      const Glyph& g = GlyphOf(NextCodepoint(part, i));
      if (g.x1 > g.x0) {
        const Vector2 lo{x + g.xoff * scale, baseline - (g.yoff + (g.y1 - g.y0)) * scale};
        const Vector2 hi{lo.x + (g.x1 - g.x0) * scale, baseline - g.yoff * scale};
        const float h = static_cast<float>(kAtlasHeight);
        const float w = static_cast<float>(kAtlasWidth);
        out.push_back({lo, hi, {g.x0 / w, 1.0f - g.y1 / h}, {g.x1 / w, 1.0f - g.y0 / h}});
      }
      x += g.advance * scale;
    }
    start = end + 1;
  }
}

}  // namespace engine::render
