/*
 * Builds a glyph atlas from a TrueType file through stb_truetype or from built-in cell patterns,
 * and lays text out as textured quads. Both ways fill the same glyph table, indexed by codepoint
 * minus 32 and measured in pixels at kBakePixels, and both pass a top-down coverage bitmap to
 * FinishAtlas, which turns it into the bottom-up texture. LineWidth and Layout read only that
 * table and scale it by size / kBakePixels, so they work alike for either font. Text is decoded as
 * UTF-8 one codepoint at a time.
 */
#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine::render {

namespace {

// Bytes are widened to 32 bits before shifting, as a byte promoted to int could overflow its sign
// bit when moved up by 24. The caller must make sure that at + 3 lies inside the buffer. Bytes 00
// 01 00 00 give 0x00010000.
std::uint32_t BigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

// stb_truetype trusts its input: before it reads a file, the font's header and its table directory
// must lie inside the file, and every table it lists too.
bool LooksLikeTrueType(const std::vector<unsigned char>& ttf) {
  // The header takes 12 bytes, so this must come before the version and table count are read. An
  // empty buffer, which is what a file that did not open gives, also ends here.
  if (ttf.size() < 12) return false;
  const std::uint32_t version = BigEndian32(ttf, 0);
  if (version != 0x00010000u && version != 0x74727565u /* "true" */) return false;
  const std::size_t tables = (std::size_t{ttf[4]} << 8) | ttf[5];
  // Each directory entry takes 16 bytes: 10 tables need 12 + 160 = 172 bytes. Passing this keeps
  // the reads in the loop below inside the buffer.
  if (tables == 0 || 12 + tables * 16 > ttf.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t entry = 12 + i * 16;
    // Both values are held in 64 bits so that their sum cannot wrap around 32 bits and slip under
    // the file size.
    const std::uint64_t offset = BigEndian32(ttf, entry + 8), length = BigEndian32(ttf, entry + 12);
    if (offset + length > ttf.size()) return false;
  }
  return true;
}

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) {
  std::ifstream in(fontFile, std::ios::binary);
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The order matters: stb_truetype sees the data only if the check passed. info keeps pointing
  // into ttf, so ttf must outlive the metric calls below.
  if (!LooksLikeTrueType(ttf) || !stbtt_InitFont(&info, ttf.data(), 0))
    throw std::runtime_error("font \"" + fontFile.string() + "\" cannot be read as a TrueType font");
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
  std::array<stbtt_bakedchar, 224> baked{};
  // Bakes codepoints 32 to 255, the range the glyph table is indexed by. A positive result is the
  // first unused row, which the check below compares with the rows kept for the white block.
  const int usedRows = stbtt_BakeFontBitmap(ttf.data(), 0, kBakePixels, coverage.data(), kAtlasWidth,
                                            kAtlasHeight, 32, 224, baked.data());
  // Negative: not every glyph fitted; the white block needs the last four rows free.
  if (usedRows <= 0 || usedRows > kAtlasHeight - 4)
    throw std::runtime_error("font \"" + fontFile.string() + "\" does not fit its glyph atlas");
  for (std::size_t i = 0; i < baked.size(); ++i) {
    const stbtt_bakedchar& b = baked[i];
    const auto f = [](unsigned short v) { return static_cast<float>(v); };  // clang: no narrowing in {}
    // The offsets are stb's, with y pointing down from the baseline, so a glyph standing above it
    // has a negative yoff. Layout turns the sign round.
    glyphs_[i] = {f(b.x0), f(b.y0), f(b.x1), f(b.y1), b.xoff, b.yoff, b.xadvance};
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  ascent_ = static_cast<float>(ascent) * scale;
  // descent is negative below the baseline, so subtracting it adds its depth: ascent 800, descent
  // -200 and gap 90 make 1090 font units before scaling.
  lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  FinishAtlas(coverage);
}

// The white block in the bottom-right corner (which the glyphs, packed from the top, never reach),
// then the coverage as the alpha of white texels, rows bottom-up as the renderer's textures are.
void FontAtlas::FinishAtlas(const std::vector<unsigned char>& glyphCoverage) {
  std::vector<unsigned char> coverage = glyphCoverage;
  for (int y = kAtlasHeight - 4; y < kAtlasHeight; ++y)
    for (int x = kAtlasWidth - 4; x < kAtlasWidth; ++x)
      coverage[static_cast<std::size_t>(y) * kAtlasWidth + x] = 255;
  atlas_.width = kAtlasWidth;
  atlas_.height = kAtlasHeight;
  atlas_.pixels.resize(coverage.size() * 4);
  for (int y = 0; y < kAtlasHeight; ++y)
    for (int x = 0; x < kAtlasWidth; ++x) {
      // Flips the rows: y = 0, the top of the coverage, lands in the last row of the texture.
      // Layout's texture coordinates depend on this flip.
      const std::size_t dst = (static_cast<std::size_t>(kAtlasHeight - 1 - y) * kAtlasWidth + x) * 4;
      atlas_.pixels[dst] = atlas_.pixels[dst + 1] = atlas_.pixels[dst + 2] = 255;
      atlas_.pixels[dst + 3] = coverage[static_cast<std::size_t>(y) * kAtlasWidth + x];
    }
}

namespace {

// 5 × 7 cells, top row first, '#' set. Lower case uses the capitals; what is missing is a box.
struct CellGlyph {
  char c;
  const char* rows[7];
};
// Looked up by a linear scan, so the order of entries is free. Every row must be five characters
// long, because BuiltIn indexes it by column without looking for its end.
constexpr CellGlyph kCells[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "}},
    {',', {"     ", "     ", "     ", "     ", "     ", "  #  ", " #   "}},
    {':', {"     ", "  #  ", "     ", "     ", "     ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'\'', {"  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "}},
};
constexpr const char* kBox[7] = {"#####", "#   #", "#   #", "#   #", "#   #", "#   #", "#####"};

// Lower case is folded first ('a' 97 becomes 'A' 65), since the table has capitals only. The
// result points into static tables, stays valid after the call and is never null.
const char* const* CellsOf(unsigned codepoint) {
  if (codepoint >= 'a' && codepoint <= 'z') codepoint -= 'a' - 'A';
  for (const CellGlyph& g : kCells)
    if (static_cast<unsigned char>(g.c) == codepoint) return g.rows;
  return kBox;
}

}  // namespace

FontAtlas FontAtlas::BuiltIn() {
  constexpr int kCell = 6;  // atlas pixels a cell: 5 × 7 cells make a 30 × 42 glyph at kBakePixels
  // Glyphs sit on a grid of 34 × 46 pixels, four more each way than the glyph itself, which keeps
  // neighbours apart. The rows needed, the glyph count over kPerRow rounded up, must end above the
  // white block in the last four pixel rows.
  constexpr int kWidth = 5 * kCell, kHeight = 7 * kCell, kPitchX = kWidth + 4, kPitchY = kHeight + 4;
  constexpr int kPerRow = kAtlasWidth / kPitchX;
  FontAtlas font;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
  for (std::size_t i = 0; i < font.glyphs_.size(); ++i) {
    const int x0 = static_cast<int>(i) % kPerRow * kPitchX, y0 = static_cast<int>(i) / kPerRow * kPitchY;
    const char* const* rows = CellsOf(static_cast<unsigned>(32 + i));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (rows[y / kCell][x / kCell] == '#')
          coverage[static_cast<std::size_t>(y0 + y) * kAtlasWidth + x0 + x] = 255;
    const auto f = [](int v) { return static_cast<float>(v); };
    // Equal x0 and x1 tell Layout to skip the quad, while the advance still moves the pen.
    const int x1 = i == 0 ? x0 : x0 + kWidth;  // a space has nothing to draw
    // A yoff of minus the full height stands the glyph on the baseline. The advance of 36 leaves 3
    // pixels on either side of the 30 pixel glyph, matching the xoff of 3.
    font.glyphs_[i] = {f(x0), f(y0), f(x1), f(y0 + kHeight), 3.0f, -f(kHeight), f(kWidth + 6)};
  }
  // Ascent 44 and line height 56 leave 2 pixels above the 42 pixel glyph and 12 below the
  // baseline, at kBakePixels.
  font.ascent_ = static_cast<float>(kHeight + 2);
  font.lineHeight_ = static_cast<float>(kHeight + 14);
  font.FinishAtlas(coverage);
  return font;
}

// Decodes one UTF-8 sequence and moves i past it; i must be inside the text on entry. Every call
// consumes at least one byte, so loops over a text end even on malformed input. Bytes C3 A9 give
// (3 << 6) | 0x29 = 233.
unsigned NextCodepoint(std::string_view text, std::size_t& i) {
  const auto c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
  // A stray continuation byte or an invalid lead byte costs just itself and shows as '?'.
  if (extra < 0) return '?';
  unsigned cp = c & (0x3fu >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as the start of
    // a character of its own.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3fu);
  }
  return cp;
}

// Whatever lies outside the table, control characters included, is drawn as '?', so the index
// stays in range and the caller always gets a glyph.
const FontAtlas::Glyph& FontAtlas::GlyphOf(unsigned codepoint) const {
  if (codepoint < 32 || codepoint >= 32 + glyphs_.size()) codepoint = '?';
  return glyphs_[codepoint - 32];
}

// The width is the plain sum of advances, without kerning, scaled once at the end. The line must
// hold no newline, which would count as a '?'; Layout cuts the text at newlines first.
float FontAtlas::LineWidth(std::string_view line, float size) const {
  float width = 0.0f;
  for (std::size_t i = 0; i < line.size();) width += GlyphOf(NextCodepoint(line, i)).advance;
  return width * size / kBakePixels;
}

// Appends to out without clearing it, so several texts can share one list. y points up here, with
// max.y the top edge. The box only positions the text: nothing is wrapped or clipped to it.
void FontAtlas::Layout(std::string_view text, float size, Vector2 min, Vector2 max, TextAlign align,
                       TextVerticalAlign vertical, std::vector<GlyphQuad>& out) const {
  if (text.empty() || size <= 0.0f) return;
  const float scale = size / kBakePixels;
  std::size_t lines = 1;
  // A trailing newline counts as one more, empty line, and so adds to the block height: "a\nb\n"
  // has three.
  for (char c : text) lines += c == '\n';
  const float blockHeight = LineHeight(size) * static_cast<float>(lines);
  float top = max.y;
  // Centres the block: a box from 0 to 100 and a block 40 high give top = 70, so the text spans 30
  // to 70.
  if (vertical == TextVerticalAlign::Middle) top = (min.y + max.y + blockHeight) * 0.5f;
  if (vertical == TextVerticalAlign::Bottom) top = min.y + blockHeight;
  std::size_t start = 0;
  for (std::size_t line = 0; line < lines; ++line) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    const float width = LineWidth(part, size);
    float x = min.x;
    // A line wider than the box sticks out equally on both sides.
    if (align == TextAlign::Center) x = (min.x + max.x - width) * 0.5f;
    if (align == TextAlign::Right) x = max.x - width;
    const float baseline = top - LineHeight(size) * static_cast<float>(line) - ascent_ * scale;
    for (std::size_t i = 0; i < part.size();) {
      const Glyph& g = GlyphOf(NextCodepoint(part, i));
      if (g.x1 > g.x0) {
        // Turns the y-down glyph offsets into y-up positions: at scale 1, yoff -30 and height 38
        // put the bottom 8 below the baseline and the top 30 above it.
        const Vector2 lo{x + g.xoff * scale, baseline - (g.yoff + (g.y1 - g.y0)) * scale};
        const Vector2 hi{lo.x + (g.x1 - g.x0) * scale, baseline - g.yoff * scale};
        const float h = static_cast<float>(kAtlasHeight);
        const float w = static_cast<float>(kAtlasWidth);
        // v is taken from 1 because FinishAtlas flipped the rows, so the glyph's lower edge y1
        // gives the smaller v and pairs with lo.
        out.push_back({lo, hi, {g.x0 / w, 1.0f - g.y1 / h}, {g.x1 / w, 1.0f - g.y0 / h}});
      }
      x += g.advance * scale;
    }
    // Steps over the newline. The loop runs once per counted line, so start never passes the end
    // of the text when substr uses it.
    start = end + 1;
  }
}

}  // namespace engine::render
