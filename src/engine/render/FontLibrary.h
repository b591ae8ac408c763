#pragma once
// engine::render::FontLibrary: the fonts UI text names, each baked once into its atlas and put in
// the texture library. A name is a font file of the content folder: "Quicksand-Bold.ttf" is
// "fonts/Quicksand-Bold.ttf" (a name with a '/' is a content path as it stands); an empty name is
// the game's font, kDefaultFont. A font that is missing or cannot be read is logged once, with
// its path and why, and drawn with the default font instead; when that fails too, with the
// built-in glyph set (FontAtlas::BuiltIn). Text never stops the game.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/FontAtlas.h"

namespace engine {
class ContentRoot;
}

namespace engine::render {

class TextureLibrary;

class FontLibrary {
 public:
  static constexpr std::string_view kDefaultFont = "fonts/Quicksand-Bold.ttf";

  struct Font {
    const FontAtlas* atlas = nullptr;
    int texture = -1;  // in the texture library
  };

  FontLibrary(const ContentRoot* content, TextureLibrary& textures)
      : content_(content), textures_(textures) {}

  const Font& Named(std::string_view name);
  const Font& Default() { return Named({}); }
  // Frees the pixels of a font whose glyphs are drawn from elsewhere (the UI page): the atlas's
  // own and its texture's (which then uploads nothing).
  void ReleasePixels(const Font& font);

 private:
  Font Load(const std::string& contentPath);
  Font Keep(const std::string& key, FontAtlas atlas);

  const ContentRoot* content_;
  TextureLibrary& textures_;
  std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> atlases_;
  std::map<std::string, Font, std::less<>> byName_;
};

}  // namespace engine::render
