// Where the content folder is found: the command line, then $FAREBOLT_CONTENT_DIR, then the install
// layout beside the executable (which the build tree has too), and nothing compiled in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/ContentRoot.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentRoot;

// Takes the variable out of the environment for each test and restores it afterwards, so a value
// from the calling shell cannot decide a result. The optional tells a variable that was unset from
// one that was empty.
class ContentFolder : public ::testing::Test {
 protected:
  ContentFolder() {
    // Copied into a string, because the pointer from getenv need not stay valid once the variable
    // is removed.
    if (const char* value = std::getenv("FAREBOLT_CONTENT_DIR")) saved_ = value;
    unsetenv("FAREBOLT_CONTENT_DIR");
  }
  ~ContentFolder() override {
    if (saved_)
      setenv("FAREBOLT_CONTENT_DIR", saved_->c_str(), 1);
    else
      unsetenv("FAREBOLT_CONTENT_DIR");
  }
  std::optional<fs::path> Locate(std::string_view commandLine) {
    return ContentRoot::Locate(commandLine, error_);
  }

  std::optional<std::string> saved_;
  std::string error_;
  test::TempFolder temp_;
};

TEST_F(ContentFolder, TheInstallLayoutBesideTheExecutableIsTheDefault) {
  const auto found = Locate("");
  ASSERT_TRUE(found) << error_;
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  // Folds the ".." by text alone: an executable in /x/bin gives /x/share/farebolt/content, with
  // links left unresolved.
  EXPECT_EQ(*found, (exe.parent_path() / ".." / "share/farebolt/content").lexically_normal());
  EXPECT_TRUE(fs::exists(*found / "build.json")) << "the build tree's link leads to the game's content";
  EXPECT_EQ(ContentRoot::DefaultFolder(), *found);
}

TEST_F(ContentFolder, TheCommandLineWinsOverTheEnvironmentWhichWinsOverTheDefault) {
  fs::create_directories(temp_ / "a");
  fs::create_directories(temp_ / "b");
  setenv("FAREBOLT_CONTENT_DIR", (temp_ / "b").c_str(), 1);
  EXPECT_EQ(Locate(""), temp_ / "b");
  // The variable still names "b" here, so "a" can only come from the command line.
  EXPECT_EQ(Locate((temp_ / "a").string()), temp_ / "a");
  setenv("FAREBOLT_CONTENT_DIR", "", 1);  // empty counts as unset
  EXPECT_EQ(Locate(""), ContentRoot::DefaultFolder());
}

TEST_F(ContentFolder, AFolderThatIsNotThereIsAnErrorNamingItAndWhoNamedIt) {
  test::WriteFile(temp_ / "file", "not a folder");
  EXPECT_FALSE(Locate((temp_ / "missing").string()));
  EXPECT_NE(error_.find("missing' (--content-dir) is not a folder"), std::string::npos) << error_;
  EXPECT_FALSE(Locate((temp_ / "file").string()));
  setenv("FAREBOLT_CONTENT_DIR", (temp_ / "gone").c_str(), 1);
  // A named folder that is missing must fail and not fall back to the default, which would hide
  // the mistake.
  EXPECT_FALSE(Locate(""));
  EXPECT_NE(error_.find("gone' ($FAREBOLT_CONTENT_DIR) is not a folder"), std::string::npos) << error_;
}

}  // namespace
