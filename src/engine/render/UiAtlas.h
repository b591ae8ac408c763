#pragma once
// engine::render::UiAtlas: one texture page holding the game's font and the small images that the UI
// and the world's sprites draw, so that a HUD of panels, shadows, icons and text (and the world's
// signs and labels) is one draw call instead of one per image change.
//
// The page is kPageWidth × kPageHeight texels: the game's font atlas (FontLibrary::Default) along
// its bottom, then images shelf-packed above it. It is built on first use with every image of at
// most kMaxSide texels a side in the content folder's `ui/` and `textures/` (and below; in path
// order), so the HUD's images and the world's signs are on it before the first frame, and the
// backend frees its pixels once uploaded (4 MB). Headless, where nothing uploads, any other small
// image is packed the first time it is asked for. Each image is surrounded by kPadding texels
// repeating its edge, so linear filtering at a region's border reads the image's own edge (a
// nine-slice corner stays sharp, no neighbour bleeds in).
// An image too big for the page, or one arriving when the page is full or uploaded, keeps a texture
// of its own (TextureLibrary::Find); one that cannot be read is logged once by the library and
// draws white. Regions map an image's own texture coordinates (0..1) onto the page: `Map(uv)`.
// Lookups of known images allocate nothing.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Types.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextureData.h"

namespace engine {
class ContentRoot;
}

namespace engine::render {

class TextureLibrary;

class UiAtlas {
 public:
  static constexpr int kPageWidth = FontAtlas::kAtlasWidth;
  static constexpr int kPageHeight = 2 * FontAtlas::kAtlasHeight;
  static constexpr int kMaxSide = 256;
  static constexpr int kPadding = 2;
  static constexpr std::string_view kPageName = "builtin:ui-atlas";
  static constexpr std::string_view kPackedFolders[] = {"textures", "ui"};

  struct Region {
    int texture = 0;
    Vector2 offset{0.0f};
    Vector2 scale{1.0f};
    Vector2 Map(Vector2 uv) const { return offset + uv * scale; }
  };

  UiAtlas(const ContentRoot* content, TextureLibrary& textures, FontLibrary& fonts)
      : content_(content), textures_(textures), fonts_(fonts) {}

  // An image by content path: on the page when it fits, else its own texture.
  const Region& Image(std::string_view contentPath);
  // A font's glyphs: the game's font is on the page, any other keeps its own texture.
  Region Glyphs(const FontLibrary::Font& font);
  // The page's texture id (the page is made when it is first needed).
  int Page();
  // Images packed so far (the font not counted).
  int Packed() const { return packed_; }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void MakePage();
  // Copies `data` onto the page with its padding; false when it does not fit.
  bool Pack(const TextureData& data, Region& region);

  const ContentRoot* content_;
  TextureLibrary& textures_;
  FontLibrary& fonts_;
  int page_ = -1;
  const FontAtlas* pageFont_ = nullptr;
  Region font_;
  int packed_ = 0;
  // The shelf being filled: its bottom row, its height, and the next free column.
  int shelfY_ = 0, shelfHeight_ = 0, cursorX_ = 0;
  std::unordered_map<std::string, Region, StringHash, std::equal_to<>> regions_;
};

}  // namespace engine::render
