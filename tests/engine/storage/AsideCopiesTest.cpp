/*
 * Checks how KeepAside puts a damaged file aside under a ".bad" name, how many earlier copies
 * stay, and what a failure leaves behind. Each test works in a temporary folder of its own, so
 * counting the files there counts the copies.
 */
#include "engine/storage/AsideCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

// Seven damaged versions in turn: the newest is always ".bad", the four before it follow in order,
// and nothing beyond five copies stays.
TEST(AsideCopies, KeepTheLatestCopiesNewestFirstAndNoMore) {
  test::TempFolder temp;
  const std::filesystem::path file = temp / "preferences.json";
  for (int version = 1; version <= 7; ++version) {
    // Written anew each round, because the odd versions are moved away.
    test::WriteFile(file, "damage " + std::to_string(version));
    std::error_code error;
    const auto aside =
        engine::KeepAside(file, version % 2 ? engine::AsideMode::Move : engine::AsideMode::Copy, error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(aside, temp / "preferences.json.bad");
    EXPECT_EQ(std::filesystem::exists(file), version % 2 == 0) << "a copy leaves the file, a move takes it";
  }
  // Copy n holds version 8 - n: the first is 7 and the fifth is 3, while 1 and 2 have dropped out.
  for (int n = 1; n <= engine::kAsideCopies; ++n)
    EXPECT_EQ(test::ReadFile(engine::AsidePath(file, n)), "damage " + std::to_string(8 - n)) << n;
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path())) ++files;
  EXPECT_EQ(files, engine::kAsideCopies);  // the last version was moved aside
}

TEST(AsideCopies, AFailedCopyLeavesTheEarlierCopiesAlone) {
  test::TempFolder temp;
  const std::filesystem::path file = temp / "SaveData";
  test::WriteFile(file, "first");
  std::error_code error;
  engine::KeepAside(file, engine::AsideMode::Copy, error);
  ASSERT_FALSE(error);
  std::filesystem::remove(file);
  // With the source gone, shifting the copies before noticing would push "first" on to ".bad.2".
  EXPECT_TRUE(engine::KeepAside(file, engine::AsideMode::Copy, error).empty());
  EXPECT_TRUE(error);
  EXPECT_EQ(test::ReadFile(temp / "SaveData.bad"), "first");
  EXPECT_FALSE(std::filesystem::exists(temp / "SaveData.bad.2"));
}

}  // namespace
