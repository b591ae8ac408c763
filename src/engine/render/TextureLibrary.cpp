/*
 * Keeps textures in a list whose index is the id, with a map from names and content paths to ids.
 * Loaded files and images put in by name share that map.
 */
#include "engine/render/TextureLibrary.h"

#include <stb/stb_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine::render {

TextureLibrary::TextureLibrary(const ContentRoot* content) : content_(content) {
  // Takes id 0, which Find returns for an empty path or a failed load.
  textures_.push_back({1, 1, {255, 255, 255, 255}, 1, false});
}

int TextureLibrary::Find(std::string_view contentPath) {
  if (contentPath.empty()) return 0;
  if (auto it = byName_.find(contentPath); it != byName_.end()) return it->second;
  int id = 0;
  std::string error = "no content folder";
  if (content_) {
    if (auto resolved = content_->Resolve(contentPath, error)) {
      int w = 0, h = 0, channels = 0;
      stbi_set_flip_vertically_on_load(1);
      // The 4 forces RGBA whatever the file holds, so the buffer is w * h * 4 bytes; `channels`
      // only receives the file's own count.
      if (stbi_uc* pixels = stbi_load(resolved->absolute.string().c_str(), &w, &h, &channels, 4)) {
        TextureData data{
            w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4), 1, true};
        stbi_image_free(pixels);
        textures_.push_back(std::move(data));
        id = static_cast<int>(textures_.size()) - 1;
      } else {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
      }
    }
  }
  if (id == 0) Log::Warning("texture \"{}\": {}; drawn white", contentPath, error);
  // Failures are stored as 0 too, so a bad path is neither retried nor logged again.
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
