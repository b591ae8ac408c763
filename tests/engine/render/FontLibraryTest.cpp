// The fonts UI text names: the shipped font from the content folder, and what is drawn instead when
// a font is missing or unreadable (a logged error, never an exception).
#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"
#include "support/TempFolder.h"

namespace {

using engine::render::FontAtlas;
using engine::render::FontLibrary;
using engine::render::GlyphQuad;

// Lays the text out in a 400 by 100 box and counts the quads. A space yields no quad, so "LEVEL 7"
// counts six, not seven.
std::size_t GlyphCount(const FontAtlas& font, std::string_view text) {
  std::vector<GlyphQuad> quads;
  font.Layout(text, 36.0f, {0, 0}, {400, 100}, engine::render::TextAlign::Center,
              engine::render::TextVerticalAlign::Middle, quads);
  return quads.size();
}

// The largest alpha inside a glyph's quad of the atlas.
int Coverage(const FontAtlas& font, const GlyphQuad& q) {
  const auto& atlas = font.Atlas();
  int most = 0;
  // The uv corners are fractions of the atlas, so scaling by its width and height gives texels,
  // with the max edge left out. Pixels are four bytes each and alpha is the fourth, hence `* 4 +
  // 3`.
  for (int y = static_cast<int>(q.uvMin.y * atlas.height); y < static_cast<int>(q.uvMax.y * atlas.height);
       ++y)
    for (int x = static_cast<int>(q.uvMin.x * atlas.width); x < static_cast<int>(q.uvMax.x * atlas.width);
         ++x)
      most = std::max<int>(most, atlas.pixels[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3]);
  return most;
}

TEST(FontLibrary, TheShippedFontComesFromTheContentFolderAndAMissingOneFallsBackToIt) {
  // The capture starts before the library exists, so errors logged while the shipped font loads
  // are counted too.
  engine::LogCapture log;
  const engine::ContentRoot content(FAREBOLT_SOURCE_DIR "/content");
  engine::render::TextureLibrary textures(&content);
  FontLibrary fonts(&content, textures);
  const FontLibrary::Font& shipped = fonts.Default();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(fonts.Named("Quicksand-Bold.ttf").atlas, shipped.atlas);  // a file of content/fonts by name
  EXPECT_GT(shipped.texture, 0);
  EXPECT_EQ(GlyphCount(*shipped.atlas, "LEVEL 7"), 6u);

  // `shipped` is read again after this lookup, so the library must keep references it has handed
  // out valid when more names are asked for.
  const FontLibrary::Font& missing = fonts.Named("Nowhere.ttf");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "font \"fonts/Nowhere.ttf\""));
  EXPECT_EQ(missing.atlas, shipped.atlas);
  // Emptying the log first makes the zero below speak for the second lookup alone.
  log.Clear();
  fonts.Named("Nowhere.ttf");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "reported once";
}

TEST(FontLibrary, WithoutAReadableFontTextIsDrawnWithTheBuiltInGlyphs) {
  // The first pass has no font file at all; the second has one under the shipped font's name whose
  // bytes are no font.
  for (const bool present : {false, true}) {
    test::TempFolder folder;
    if (present) {
      std::filesystem::create_directories(folder / "fonts");
      test::WriteFile(folder / "fonts/Quicksand-Bold.ttf", "not a font");
    }
    engine::LogCapture log;
    const engine::ContentRoot content(folder.Path());
    engine::render::TextureLibrary textures(&content);
    FontLibrary fonts(&content, textures);
    // Other.ttf exists in neither pass, so the lookup falls through twice: to the shipped font,
    // then to the built-in glyphs. Both steps must be logged.
    const FontLibrary::Font& font = fonts.Named("Other.ttf");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "font \"fonts/Other.ttf\"")) << present;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the built-in glyph set")) << present;
    if (present) {
      EXPECT_TRUE(log.Contains("cannot be read as a TrueType font"));
    }
    ASSERT_NE(font.atlas, nullptr);
    std::vector<GlyphQuad> quads;
    font.atlas->Layout("LEVEL 7", 36.0f, {0, 0}, {400, 100}, engine::render::TextAlign::Left,
                       engine::render::TextVerticalAlign::Top, quads);
    ASSERT_EQ(quads.size(), 6u);  // the space draws nothing
    // Full alpha somewhere in each quad shows that its uv rectangle covers a drawn glyph; an empty
    // rectangle would give 0.
    for (const GlyphQuad& q : quads) EXPECT_EQ(Coverage(*font.atlas, q), 255);
    EXPECT_LT(quads[0].max.x, quads[1].min.x + 1e-3f) << "glyphs advance left to right";
  }
}

}  // namespace
