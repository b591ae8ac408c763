// Textures are PNG files from the content folder; anything else (another image format stb_image
// would guess from the bytes) is refused by its path and drawn white.
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/ContentRoot.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

TEST(TextureLibraryTest, OnlyPngFilesAreLoaded) {
  test::TempFolder folder;
  std::filesystem::copy_file(FAREBOLT_SOURCE_DIR "/content/ui/tap.png", folder.Path() / "tap.png");
  test::WriteFile(folder.Path() / "grey.png", std::string("P5 2 2 255\n") + std::string(4, '\x80'));
  const engine::ContentRoot content(folder.Path());
  engine::LogCapture log;
  engine::render::TextureLibrary textures(&content);
  EXPECT_GT(textures.Find("tap.png"), 0);
  EXPECT_EQ(textures.Find("grey.png"), 0) << "a grey map in a PNG's name";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "texture \"grey.png\": not a PNG image; drawn white"));
}

}  // namespace
