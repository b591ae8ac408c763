#pragma once
// engine::render::TextureLibrary: the textures a world draws with, by id. Id 0 is always a 1 × 1
// white texture (what untextured quads and materials sample). PNG files are loaded from the content
// folder on first use of their content path; one that cannot be read (or is no PNG) is logged once
// with its path and draws as white. Other images (the font
// atlas, video frames) are added by name and may be replaced in place (their revision grows).
// Lookups of known textures allocate nothing.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/render/TextureData.h"

namespace engine::render {

class TextureLibrary {
 public:
  explicit TextureLibrary(const ContentRoot* content = nullptr);

  // Reads an image of the content folder as the library loads one (size limits, rows bottom-up);
  // false with `error` set when it cannot.
  static bool ReadImage(const ContentRoot* content, std::string_view contentPath, TextureData& out,
                        std::string& error);
  // The id for a content path ("" → 0, white).
  int Find(std::string_view contentPath);
  // Adds or replaces a named image; returns its id.
  int Put(std::string_view name, TextureData data);
  // A named image's id, -1 when unknown.
  int Named(std::string_view name) const;
  TextureData& Get(int id) { return textures_.at(static_cast<std::size_t>(id)); }
  const TextureData& Get(int id) const { return textures_.at(static_cast<std::size_t>(id)); }
  int Count() const { return static_cast<int>(textures_.size()); }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  const ContentRoot* content_;
  std::vector<TextureData> textures_;
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> byName_;
};

}  // namespace engine::render
