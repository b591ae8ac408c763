/*
 * Drives the data tool in-process through `RunDataTool` and checks its exit status, its printed
 * text and the files it leaves behind. The fixture's `Run` points every call at one temporary
 * folder, so successive commands within a test build on the same files: a `set` writes what a
 * later `verify` or `show` reads. Several tests damage those files directly between commands, to
 * see that the tool notices. The last test calls the tool without the fixture, because it needs a
 * data folder that does not exist yet.
 */
#include "services/tool/DataTool.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

// Across these tests `status` is 0 for success, 1 when the stored data is at fault (changed,
// missing or damaged) and 2 when the request itself is refused.
struct Result {
  int status;
  std::string out;
  std::string err;
};

class DataToolTest : public ::testing::Test {
 protected:
  // Puts `--data-dir` and the folder before `words`, with no program name in front. An empty
  // `words` therefore still passes two arguments, and the first of `words` is argument 3.
  Result Run(std::vector<std::string> words) {
    std::vector<std::string> args{"--data-dir", temp_.Path().string()};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<const char*> argv;
    // The pointers borrow from the strings in `args`, so `args` has to be complete before this
    // loop and outlive the call; growing it afterwards could leave them dangling.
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
  // The digest lives in a file beside the save, and `show` must not list it as a store of its own.
  EXPECT_EQ(shown.out.find("SaveData_hash"), std::string::npos) << shown.out;

  std::string text = test::ReadFile(temp_ / "SaveData");
  // The padded "true " is five characters like "false", so the file keeps its length and only its
  // content differs. Were "false" not in the file, `find` would give `npos` and `replace` would
  // throw.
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
  // Joined to the data folder, "../SaveData" would land in its parent, so this checks that the
  // refused names left no digest there.
  EXPECT_FALSE(std::filesystem::exists(temp_.Path().parent_path() / "SaveData_hash"));
  EXPECT_NE(Run({"verify", "../x"}).err.find("usage: "), std::string::npos);
  EXPECT_NE(
      Run({"set", "SaveData", "_v", "1"}).err.find("_v is reserved for SaveSystem and cannot be set by user"),
      std::string::npos);
}

}  // namespace

namespace {

// The preferences store is edited in its own format: a value keeps its kind, the rest of the store
// stays, and nothing else is accepted.
TEST_F(DataToolTest, PreferencesAreEditedInTheirOwnFormatKeepingEachKind) {
  test::WriteFile(temp_ / "preferences.json", R"({"LEVELKEY": 4, "GAMEDATAKEY": "{\"coins\":12}"})");
  const auto set = Run({"set-pref", "LEVELKEY", "5"});
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, "preferences.json: LEVELKEY = 5\n");
  ASSERT_EQ(Run({"set", "preferences.json", "name", "\"Ada\""}).status, 0);  // detected by its name
  const nlohmann::json stored = nlohmann::json::parse(test::ReadFile(temp_ / "preferences.json"));
  // Comparing parsed values ignores key order and spacing, while a number turned into a string
  // would still show up as a difference.
  EXPECT_EQ(stored,
            nlohmann::json::parse(R"({"LEVELKEY": 5, "GAMEDATAKEY": "{\"coins\":12}", "name": "Ada"})"));

  // Each `message` is only a part of the expected error text. The trace reads the first two words,
  // so a row needs at least two. 5000000000 is a whole number but above the 32-bit maximum of
  // 2147483647, hence refused like 1.5.
  const struct {
    std::vector<std::string> words;
    const char* message;
  } refused[] = {
      {{"set-pref", "LEVELKEY", "\"five\""}, "\"LEVELKEY\" holds a whole number; \"five\" is a string"},
      {{"set-pref", "GAMEDATAKEY", "3"}, "\"GAMEDATAKEY\" holds a string; 3 is a whole number"},
      {{"set-pref", "LEVELKEY", "1.5"}, "holds whole numbers (32-bit) and strings; 1.5 is neither"},
      {{"set-pref", "LEVELKEY", "5000000000"}, "5000000000 is neither"},
      {{"set", "preferences.json", "LEVELKEY", "true"}, "true is neither"},
      {{"set-pref", "", "1"}, "KEY must not be empty"},
      {{"set", "preferences.json.bad", "k", "1"}, "is not a save file"},
      {{"set", "SaveData_hash", "k", "1"}, "is not a save file"},
      {{"verify", "preferences.json"}, "has no digest to verify"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    const auto result = Run(c.words);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  // Checked once after all the refusals: none of them may have altered the store.
  EXPECT_EQ(nlohmann::json::parse(test::ReadFile(temp_ / "preferences.json")), stored);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "preferences.json.bad"));
}

TEST_F(DataToolTest, ADamagedPreferencesStoreIsLeftForTheGame) {
  // This is well-formed JSON, but 0.5 is neither a 32-bit whole number nor a string, which is
  // enough for the tool to call the whole store damaged, even though the edit concerns another
  // key.
  test::WriteFile(temp_ / "preferences.json", R"({"LEVELKEY": 4, "volume": 0.5})");
  const auto result = Run({"set-pref", "LEVELKEY", "5"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("preferences.json is damaged; not changing it"), std::string::npos) << result.err;
  // Compares the raw text, so even rewriting the same values with other spacing would fail.
  EXPECT_EQ(test::ReadFile(temp_ / "preferences.json"), R"({"LEVELKEY": 4, "volume": 0.5})");
}

TEST_F(DataToolTest, VerifySaysWhyAFileFails) {
  ASSERT_EQ(Run({"set", "SaveData", "coins", "5"}).status, 0);
  // Kept before any damage is done, so the last case can put the matching digest back.
  const std::string digest = test::ReadFile(temp_ / "SaveData_hash");
  // The cases share one folder and run in order, each starting from the damage the previous one
  // left: the digest is removed, then replaced by "{}", then restored while the save changes.
  // "intact" has to come first.
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* line;
  } cases[] = {
      {"intact", [] {}, "SaveData: valid\n"},
      {"no digest", [&] { std::filesystem::remove(temp_ / "SaveData_hash"); },
       "SaveData: invalid (its digest is missing: no SaveData_hash)\n"},
      {"digest damaged", [&] { test::WriteFile(temp_ / "SaveData_hash", "{}"); },
       "SaveData: invalid (its digest is unreadable: SaveData_hash holds no digest)\n"},
      {"file changed",
       [&] {
         // Without the right digest back in place, `verify` would still be reporting the
         // unreadable one and not the changed content.
         test::WriteFile(temp_ / "SaveData_hash", digest);
         std::string text = test::ReadFile(temp_ / "SaveData");
         text.replace(text.find("\"5\""), 3, "\"9\"");
         test::WriteFile(temp_ / "SaveData", text);
       },
       "SaveData: invalid (the file changed since its digest was written)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    const auto result = Run({"verify", "SaveData"});
    EXPECT_EQ(result.out, c.line);
    EXPECT_EQ(result.status, std::string(c.name) == "intact" ? 0 : 1);
  }
}

TEST_F(DataToolTest, AnArgumentThatIsNotUtf8IsABadArgument) {
  // In order: a byte UTF-8 never uses, a sequence cut off after its lead byte, an overlong form, a
  // surrogate, and a code point beyond U+10FFFF.
  for (const char* bad : {"\xff", "caf\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bad)));
    const auto result = Run({"set", "SaveData", bad, "1"});  // after --data-dir DIR
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("argument 5 is not valid UTF-8"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("usage: "), std::string::npos);
  }
  // Well-formed sequences of two, three and four bytes are accepted, in the key as well as the
  // value.
  EXPECT_EQ(Run({"set", "SaveData", "caf\xc3\xa9", "\"\xe2\x82\xac\xf0\x9f\x9a\x86\""}).status, 0);
}

}  // namespace

namespace {

TEST(DataToolFolderTest, SetPrefMakesTheDataFolderItIsGiven) {
  test::TempFolder temp;
  // A named string, because `argv` keeps a pointer into it. Neither "new" nor "data" exists yet,
  // so the tool has to create both levels.
  const std::string folder = (temp / "new" / "data").string();
  std::vector<const char*> argv{"--data-dir", folder.c_str(), "set-pref", "LEVELKEY", "3"};
  std::ostringstream out, err;
  ASSERT_EQ(Farebolt::Tools::RunDataTool(argv, out, err), 0) << err.str();
  EXPECT_EQ(nlohmann::json::parse(test::ReadFile(temp / "new" / "data" / "preferences.json")),
            nlohmann::json::parse(R"({"LEVELKEY": 3})"));
}

}  // namespace
