#include "engine/render/UiAtlas.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/render/TextureLibrary.h"

namespace engine::render {

int UiAtlas::Page() {
  if (page_ < 0) MakePage();
  return page_;
}

void UiAtlas::MakePage() {
  TextureData page;
  page.width = kPageWidth;
  page.height = kPageHeight;
  page.pixels.assign(static_cast<std::size_t>(kPageWidth) * kPageHeight * 4, 0);
  // The font along the bottom, as it is (its rows are already bottom-up).
  const FontLibrary::Font& font = fonts_.Default();
  const TextureData& glyphs = font.atlas->Atlas();
  for (int y = 0; y < glyphs.height; ++y)
    std::copy_n(&glyphs.pixels[static_cast<std::size_t>(y) * glyphs.width * 4], glyphs.width * 4,
                &page.pixels[static_cast<std::size_t>(y) * kPageWidth * 4]);
  pageFont_ = font.atlas;
  page_ = textures_.Put(kPageName, std::move(page));
  font_ = {page_,
           {0.0f, 0.0f},
           {static_cast<float>(glyphs.width) / kPageWidth, static_cast<float>(glyphs.height) / kPageHeight}};
  shelfY_ = glyphs.height;
  // The font's own copies are no longer drawn from.
  fonts_.ReleasePixels(font);
  // The small images of the content's image folders, in name order, so the page is the same on
  // every run; the big ones are left for their own textures.
  if (content_) {
    std::vector<std::string> paths;
    for (std::string_view folder : kPackedFolders) {
      std::error_code failed;
      for (auto it = std::filesystem::recursive_directory_iterator(content_->Folder() / folder, failed);
           !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed))
        if (it->path().extension() == ".png")
          paths.push_back(it->path().lexically_relative(content_->Folder()).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
      TextureData data;
      std::string error;
      Region region;
      if (TextureLibrary::ReadImage(content_, path, data, error) && Pack(data, region))
        regions_.emplace(path, region);
    }
  }
  // Complete: the backend drops the page's pixels once it has them.
  textures_.Get(page_).releaseAfterUpload = true;
}

bool UiAtlas::Pack(const TextureData& data, Region& region) {
  const int w = data.width, h = data.height;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  const int cellW = w + 2 * kPadding, cellH = h + 2 * kPadding;
  if (cursorX_ + cellW > kPageWidth) {
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
    cursorX_ = 0;
  }
  if (shelfY_ + cellH > kPageHeight) return false;
  TextureData& page = textures_.Get(page_);
  if (page.pixels.empty()) return false;  // uploaded and released
  const int x0 = cursorX_ + kPadding, y0 = shelfY_ + kPadding;
  for (int y = -kPadding; y < h + kPadding; ++y)
    for (int x = -kPadding; x < w + kPadding; ++x) {
      const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
      const std::uint8_t* from = &data.pixels[(static_cast<std::size_t>(sy) * w + sx) * 4];
      std::copy_n(from, 4, &page.pixels[(static_cast<std::size_t>(y0 + y) * kPageWidth + x0 + x) * 4]);
    }
  ++page.revision;
  cursorX_ += cellW;
  shelfHeight_ = std::max(shelfHeight_, cellH);
  region = {page_,
            {static_cast<float>(x0) / kPageWidth, static_cast<float>(y0) / kPageHeight},
            {static_cast<float>(w) / kPageWidth, static_cast<float>(h) / kPageHeight}};
  ++packed_;
  return true;
}

const UiAtlas::Region& UiAtlas::Image(std::string_view contentPath) {
  if (auto it = regions_.find(contentPath); it != regions_.end()) return it->second;
  if (page_ < 0) return MakePage(), Image(contentPath);  // the page packs the image folders first
  Region region;
  TextureData data;
  std::string error;
  // What cannot be packed goes through the library, which loads it alone or logs why it draws white.
  if (contentPath.empty() || !TextureLibrary::ReadImage(content_, contentPath, data, error) ||
      !Pack(data, region))
    region = {textures_.Find(contentPath)};
  return regions_.emplace(std::string(contentPath), region).first->second;
}

UiAtlas::Region UiAtlas::Glyphs(const FontLibrary::Font& font) {
  Page();
  return font.atlas == pageFont_ ? font_ : Region{font.texture};
}

}  // namespace engine::render
