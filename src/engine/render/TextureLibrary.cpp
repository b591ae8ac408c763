#include "engine/render/TextureLibrary.h"

#include <stb/stb_image.h>

#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/BoundedRead.h"

namespace engine::render {
namespace {

// The largest texture side loaded (what OpenGL ES 3.0 devices all take).
constexpr int kMaxTextureSide = 4096;

bool FitsTexture(const std::string& bytes, std::string& error) {
  // Textures are PNG files. stb_image would guess any of its formats from the bytes, and some of its
  // other readers run past the end of a short file; what the content does not use is never tried.
  constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
  if (!bytes.starts_with(kPngSignature)) {
    error = "not a PNG image";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                             &w, &h, &channels)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) {
    error = std::to_string(w) + " × " + std::to_string(h) + " pixels; at most " +
            std::to_string(kMaxTextureSide) + " a side are loaded";
    return false;
  }
  return true;
}

}  // namespace

TextureLibrary::TextureLibrary(const ContentRoot* content) : content_(content) {
  // Takes id 0, which Find returns for an empty path or a failed load.
  textures_.push_back({1, 1, {255, 255, 255, 255}, 1, false});
}

bool TextureLibrary::ReadImage(const ContentRoot* content, std::string_view contentPath, TextureData& out,
                               std::string& error) {
  if (!content) {
    error = "no content folder";
    return false;
  }
  auto resolved = content->Resolve(contentPath, error);
  if (!resolved) return false;
  const std::optional<std::string> bytes = ReadFileBounded(resolved->absolute, read_limit::kImage, error);
  // The header's size is checked before the pixels are: a small file may claim a huge picture.
  if (!bytes || !FitsTexture(*bytes, error)) return false;
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (!pixels) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
    return false;
  }
  out = {w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4), 1, true};
  stbi_image_free(pixels);
  return true;
}

int TextureLibrary::Find(std::string_view contentPath) {
  if (contentPath.empty()) return 0;
  if (auto it = byName_.find(contentPath); it != byName_.end()) return it->second;
  int id = 0;
  std::string error;
  TextureData data;
  if (ReadImage(content_, contentPath, data, error)) {
    textures_.push_back(std::move(data));
    id = static_cast<int>(textures_.size()) - 1;
  }
  if (id == 0) Log::Warning("texture \"{}\": {}; drawn white", contentPath, error);
  byName_.emplace(std::string(contentPath), id);
  return id;
}

int TextureLibrary::Put(std::string_view name, TextureData data) {
  // An id of 0 marks a failed load; without this check the new image would overwrite the shared
  // white texture.
  if (auto it = byName_.find(name); it != byName_.end() && it->second > 0) {
    TextureData& slot = textures_[static_cast<std::size_t>(it->second)];
    data.revision = slot.revision + 1;
    slot = std::move(data);
    return it->second;
  }
  textures_.push_back(std::move(data));
  const int id = static_cast<int>(textures_.size()) - 1;
  byName_.insert_or_assign(std::string(name), id);
  return id;
}

int TextureLibrary::Named(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

}  // namespace engine::render
