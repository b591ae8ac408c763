/*
 * Checks where the data folder is placed, when it is created and how a failure is reported. The
 * choice of place is tested as a table of cases, each run with the environment variables set to
 * known values and restored afterwards. The other tests use real temporary folders, since they
 * look at what reaches the disk.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::DataFolder;

// Sets or unsets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  // Undone in reverse, so a variable set twice ends with the value it had before the first Set.
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name.c_str());
    // Copied into a string before the change below, which may invalidate the pointer from getenv.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// For the two variables, nullopt means unset and "" means set but empty; both must fall through to
// the next source.
struct ResolveCase {
  const char* name;
  const char* commandLine;
  std::optional<std::string> farebolt, xdg;
  std::string expected;
};

// Found by GoogleTest through the argument's namespace, so a failure shows the case's name and not
// raw bytes.
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolve, FollowsTheOrderOfPrecedence) {
  const ResolveCase& c = GetParam();
  ScopedEnv env;
  // All three variables are set or cleared for every case, so the tester's own environment cannot
  // decide the result.
  env.Set("HOME", "/home/player");
  env.Set("FAREBOLT_DATA_DIR", c.farebolt);
  env.Set("XDG_DATA_HOME", c.xdg);
  EXPECT_EQ(DataFolder::Resolve(c.commandLine).Root(), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFolderResolve,
    ::testing::Values(ResolveCase{"CommandLineFirst", "/cli", "/env", "/xdg", "/cli"},
                      ResolveCase{"ThenFareboltVariable", "", "/env", "/xdg", "/env"},
                      ResolveCase{"ThenXdgDataHome", "", std::nullopt, "/xdg", "/xdg/farebolt"},
                      ResolveCase{"EmptyVariablesCountAsUnset", "", "", "/xdg", "/xdg/farebolt"},
                      ResolveCase{"RelativeXdgIsIgnored", "", std::nullopt, "rel/xdg",
                                  "/home/player/.local/share/farebolt"},
                      ResolveCase{"ThenHome", "", std::nullopt, std::nullopt,
                                  "/home/player/.local/share/farebolt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, IsCreatedOnFirstUseNotWhenResolved) {
  test::TempFolder temp;
  ScopedEnv env;
  env.Set("FAREBOLT_DATA_DIR", (temp / "a" / "b").string());
  const DataFolder folder = DataFolder::Resolve();
  EXPECT_FALSE(std::filesystem::exists(temp / "a"));
  // Asking for a file's path is the first use: it creates both missing levels, "a" and "b".
  EXPECT_EQ(folder.FilePath("SaveData"), temp / "a" / "b" / "SaveData");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a" / "b"));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsLoggedWithItsPath) {
  test::TempFolder temp;
  // A regular file cannot contain a folder, so creation fails whatever the user's permissions are.
  test::WriteFile(temp / "taken", "a file where the folder should be");
  engine::LogCapture log;
  const DataFolder folder(temp / "taken" / "farebolt");
  EXPECT_FALSE(folder.Ensure());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, (temp / "taken" / "farebolt").string()));
}

}  // namespace
