#include "services/tool/DataTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

class DataToolTest : public ::testing::Test {
 protected:
  Result Run(std::vector<std::string> words) {
    std::vector<std::string> args{"--data-dir", temp_.Path().string()};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = Farebolt::Tools::RunDataTool(argv, out, err);
    return {status, out.str(), err.str()};
  }

  test::TempFolder temp_;
  engine::LogCapture log_;
};

TEST_F(DataToolTest, SetThenVerifyPassesAndTamperingFailsIt) {
  ASSERT_EQ(Run({"set", "SaveData", "Settings:HapticsOn", "false"}).status, 0);
  ASSERT_EQ(Run({"set", "SaveData", "name", "\"abc\""}).status, 0);
  EXPECT_EQ(Run({"verify", "SaveData"}).status, 0);

  const auto shown = Run({"show"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("SaveData: valid\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("  Settings:HapticsOn = false\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("  name = \"abc\"\n"), std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.find("SaveData_hash"), std::string::npos) << shown.out;

  std::string text = test::ReadFile(temp_ / "SaveData");
  text.replace(text.find("false"), 5, "true ");
  test::WriteFile(temp_ / "SaveData", text);
  const auto tampered = Run({"verify", "SaveData"});
  EXPECT_EQ(tampered.status, 1);
  EXPECT_NE(tampered.out.find("SaveData: invalid"), std::string::npos);
  EXPECT_NE(Run({"show"}).out.find("SaveData: invalid"), std::string::npos);
}

TEST_F(DataToolTest, AnalyticsIsWrittenWithoutADigest) {
  ASSERT_EQ(Run({"set", "Analytics", "userId", "\"u-1\""}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "Analytics_hash"));
  EXPECT_EQ(Run({"verify", "Analytics"}).status, 0);
  EXPECT_EQ(Run({"verify", "SaveData"}).status, 1);  // no such file
}

TEST_F(DataToolTest, BadArgumentsPrintTheUsageAndExitWithTwo) {
  const std::vector<std::vector<std::string>> cases{
      {},
      {"list"},
      {"show", "extra"},
      {"verify"},
      {"set", "SaveData", "k"},
      {"verify", "../SaveData"},
      {"verify", "sub/SaveData"},
      {"set", "..", "k", "1"},
      {"set", "SaveData", "k", "{not json"},
      {"set", "SaveData", "_v", "1"},
      {"--no-such-option", "show"},
  };
  for (const auto& words : cases) {
    std::string joined;
    for (const auto& w : words) joined += w + " ";
    SCOPED_TRACE(joined);
    const auto result = Run(words);
    EXPECT_EQ(result.status, 2);
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(temp_.Path().parent_path() / "SaveData_hash"));
  EXPECT_NE(Run({"verify", "../x"}).err.find("usage: "), std::string::npos);
  EXPECT_NE(
      Run({"set", "SaveData", "_v", "1"}).err.find("_v is reserved for SaveSystem and cannot be set by user"),
      std::string::npos);
}

}  // namespace
