/*
 * Turns a font name into a baked atlas and its texture through two caches. Named checks byName_,
 * then Load checks atlases_ by content path, bakes the file, or falls back. Keep stores atlas and
 * texture under one key, so Load can find both again.
 */
#include "engine/render/FontLibrary.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/render/TextureLibrary.h"

namespace engine::render {
namespace {

// Has no '/', so ContentPathOf never returns it and no font name can collide with this key.
constexpr std::string_view kBuiltIn = "builtin:font";

std::string ContentPathOf(std::string_view name) {
  if (name.empty()) return std::string(FontLibrary::kDefaultFont);
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return "fonts/" + std::string(name);
}

std::optional<FontAtlas> Bake(const std::filesystem::path& file, std::string& error) {
  try {
    return FontAtlas(file);
  } catch (const std::runtime_error& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace

const FontLibrary::Font& FontLibrary::Named(std::string_view name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  Font font = Load(ContentPathOf(name));
  // A fallback is cached under the asked name too, so its failure is not retried. Map nodes stay
  // put, so the returned reference survives later insertions.
  return byName_.emplace(std::string(name), font).first->second;
}

void FontLibrary::ReleasePixels(const Font& font) {
  for (auto& [key, atlas] : atlases_)
    if (atlas.get() == font.atlas) atlas->ReleasePixels();
  if (font.texture > 0) textures_.Get(font.texture) = TextureData{};
}

FontLibrary::Font FontLibrary::Keep(const std::string& key, FontAtlas atlas) {
  auto& kept = atlases_[key];
  kept = std::make_unique<FontAtlas>(std::move(atlas));
  // Copied, so atlas and texture each hold the pixels until ReleasePixels.
  TextureData texture = kept->Atlas();
  return {kept.get(), textures_.Put(key, std::move(texture))};
}

FontLibrary::Font FontLibrary::Load(const std::string& contentPath) {
  if (auto it = atlases_.find(contentPath); it != atlases_.end())
    return {it->second.get(), textures_.Named(contentPath)};
  std::string error = "no content folder";
  if (content_) {
    if (auto resolved = content_->Resolve(contentPath, error)) {
      std::error_code missing;
      if (!std::filesystem::is_regular_file(resolved->absolute, missing))
        error = "no such file in the content folder";
      else if (auto atlas = Bake(resolved->absolute, error))
        return Keep(contentPath, std::move(*atlas));
    }
  }
  const bool isDefault = contentPath == kDefaultFont;
  Log::Error("font \"{}\": {}; text is drawn with {}", contentPath, error,
             isDefault ? "the built-in glyph set" : "the default font");
  // Recurses once at most: the empty name maps to kDefaultFont, where isDefault is true.
  if (!isDefault) return Named({});
  // Both "" and "Quicksand-Bold.ttf" can fail and arrive here; the second reuses the first's
  // atlas.
  if (auto it = atlases_.find(kBuiltIn); it != atlases_.end())
    return {it->second.get(), textures_.Named(kBuiltIn)};
  return Keep(std::string(kBuiltIn), FontAtlas::BuiltIn());
}

}  // namespace engine::render
