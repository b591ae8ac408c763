#include "engine/storage/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/TempFolder.h"

namespace {

using engine::AtomicFileWriter;

TEST(AtomicFileWriter, CrashBeforeTheRenameLeavesTheOldFile) {
  test::TempFolder folder;
  const auto target = folder / "SaveData";
  ASSERT_TRUE(engine::WriteFileAtomically(target, "old"));
  {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Stage("new contents"));
    // The moment a crash would strike: the new bytes are on disk, but only beside the target.
    EXPECT_EQ(test::ReadFile(target), "old");
    EXPECT_EQ(test::ReadFile(writer.TempPath()), "new contents");
    EXPECT_EQ(writer.TempPath().parent_path(), target.parent_path());
  }  // never committed
  EXPECT_EQ(test::ReadFile(target), "old");
  EXPECT_FALSE(std::filesystem::exists(folder / "SaveData.tmp"));
}

TEST(AtomicFileWriter, CommitReplacesTheTargetAndLeavesNoTemporary) {
  test::TempFolder folder;
  const auto target = folder / "SaveData";
  test::WriteFile(target, "a much longer old file than the new one");
  // A temporary left by an earlier crash is simply overwritten.
  test::WriteFile(folder / "SaveData.tmp", "stale");

  AtomicFileWriter writer(target);
  ASSERT_TRUE(writer.Stage("new"));
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(test::ReadFile(target), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Whoever can write the data folder could plant a link where the temporary goes; the write must
// replace the link, not write through it into the file it points to.
TEST(AtomicFileWriter, ALinkPlantedAtTheTemporaryIsNotFollowed) {
  test::TempFolder folder;
  const auto target = folder / "SaveData";
  test::WriteFile(folder / "victim", "precious");
  std::filesystem::create_symlink(folder / "victim", folder / "SaveData.tmp");
  ASSERT_TRUE(engine::WriteFileAtomically(target, "new"));
  EXPECT_EQ(test::ReadFile(folder / "victim"), "precious");
  EXPECT_EQ(test::ReadFile(target), "new");
  EXPECT_FALSE(std::filesystem::is_symlink(target));
}

TEST(AtomicFileWriter, FailureNamesThePathAndTouchesNothing) {
  test::TempFolder folder;
  const auto target = folder / "missing" / "SaveData";
  std::string error;
  EXPECT_FALSE(engine::WriteFileAtomically(target, "x", &error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(AtomicFileWriter, CommitWithoutStageIsAMisuse) {
  test::TempFolder folder;
  AtomicFileWriter writer(folder / "SaveData");
  EXPECT_THROW(writer.Commit(), std::logic_error);
}

}  // namespace
