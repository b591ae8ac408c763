/*
 * Exercises a store of ints and strings by key, which works in memory alone or bound to a JSON
 * file. Constructing it with a path loads that file, setters and deletes change memory, and Save
 * brings the changes to disk. The tests open a second Preferences on the same path to see what was
 * really written. Loading reports its errors from the constructor, so a LogCapture has to exist
 * before the store under test. Content that can't be used is copied to a sibling file ending in
 * .bad.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::Preferences;

TEST(Preferences, IntsAndStringsByKeyWithDefaults) {
  Preferences prefs;
  EXPECT_FALSE(prefs.HasKey("LEVELKEY"));
  EXPECT_EQ(prefs.GetInt("LEVELKEY", 1), 1);
  EXPECT_EQ(prefs.GetString("GAMEDATAKEY", "none"), "none");

  prefs.SetInt("LEVELKEY", -7);
  prefs.SetString("GAMEDATAKEY", "{\"a\":1}");
  EXPECT_TRUE(prefs.HasKey("LEVELKEY"));
  EXPECT_EQ(prefs.GetInt("LEVELKEY", 1), -7);
  EXPECT_EQ(prefs.GetString("GAMEDATAKEY"), "{\"a\":1}");
  EXPECT_FALSE(prefs.HasKey("levelkey")) << "keys are case-sensitive";

  // A key holding the other kind reads as the caller's default, and is still there.
  EXPECT_EQ(prefs.GetInt("GAMEDATAKEY", 42), 42);
  EXPECT_EQ(prefs.GetString("LEVELKEY", "dflt"), "dflt");
  // Writing the other kind replaces the value and its kind.
  prefs.SetString("LEVELKEY", "3");
  // The stored "3" is a string and isn't parsed, so the int read falls back to the caller's 1.
  EXPECT_EQ(prefs.GetInt("LEVELKEY", 1), 1);
  EXPECT_EQ(prefs.GetString("LEVELKEY"), "3");

  prefs.DeleteKey("LEVELKEY");
  // Deleting a key that was never set does nothing and must leave the other keys alone.
  prefs.DeleteKey("NEVER_SET");
  EXPECT_FALSE(prefs.HasKey("LEVELKEY"));
  EXPECT_TRUE(prefs.HasKey("GAMEDATAKEY"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("GAMEDATAKEY"));
}

TEST(Preferences, SavedValuesReachTheNextStoreOnTheSameFile) {
  test::TempFolder folder;
  const auto file = folder / "preferences.json";
  // Mixes characters that JSON has to escape with multi-byte ones, so the round trip checks
  // escaping on save and decoding on load.
  const std::string awkward = "quote \" backslash \\ newline \n tab \t ü 漢";
  {
    Preferences prefs(file);
    prefs.SetInt("CURRENCYKEY", 250);
    // The smallest 32-bit int, written as a subtraction because 2147483648 itself doesn't fit in
    // an int.
    prefs.SetInt("MIN", -2147483647 - 1);
    prefs.SetString("GAMEDATAKEY", awkward);
    prefs.SetInt("GONE", 1);
    prefs.DeleteKey("GONE");
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before Save()";
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
  }
  engine::LogCapture log;
  Preferences again(file);
  EXPECT_EQ(again.GetInt("CURRENCYKEY"), 250);
  EXPECT_EQ(again.GetInt("MIN"), -2147483647 - 1);
  EXPECT_EQ(again.GetString("GAMEDATAKEY"), awkward);
  EXPECT_FALSE(again.HasKey("GONE"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // Clearing is a change that must reach the disk as well.
  again.DeleteAll();
  ASSERT_TRUE(again.Save());
  // A temporary store reads the file afresh, so this sees the disk and not the memory of `again`.
  EXPECT_FALSE(Preferences(file).HasKey("CURRENCYKEY"));
}

TEST(Preferences, FailedSaveKeepsTheOldFileAndThePendingChanges) {
  test::TempFolder folder;
  const auto file = folder / "preferences.json";
  Preferences prefs(file);
  prefs.SetInt("LEVELKEY", 2);
  ASSERT_TRUE(prefs.Save());
  const std::string before = test::ReadFile(file);

  // A folder where the temporary must go makes the write fail before anything is renamed.
  std::filesystem::create_directory(folder / "preferences.json.tmp");
  engine::LogCapture log;
  prefs.SetInt("LEVELKEY", 3);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, (folder / "preferences.json.tmp").string()));
  EXPECT_EQ(test::ReadFile(file), before);
  // The value 3 must stay marked as pending, or the retry below could skip the write.
  EXPECT_TRUE(prefs.HasUnsavedChanges());

  std::filesystem::remove(folder / "preferences.json.tmp");
  // No setter runs between the two saves: the retry has to write the 3 kept from the failed one.
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(file).GetInt("LEVELKEY"), 3);
}

struct DamagedCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* name;
  const char* contents;
  // Part of the expected error, which tells text that doesn't parse from valid JSON whose root is
  // no object.
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the
// struct's raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedPreferences : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPreferences, AreKeptAsideAndReplacedByAnEmptyStore) {
  test::TempFolder folder;
  const auto file = folder / "preferences.json";
  test::WriteFile(file, GetParam().contents);

  engine::LogCapture log;
  Preferences prefs(file);
  EXPECT_FALSE(prefs.HasKey("LEVELKEY"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason));
  EXPECT_EQ(test::ReadFile(folder / "preferences.json.bad"), GetParam().contents);

  // The store works on: the next save writes a good file and leaves the damaged copy alone.
  prefs.SetInt("LEVELKEY", 4);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(file).GetInt("LEVELKEY"), 4);
  EXPECT_EQ(test::ReadFile(folder / "preferences.json.bad"), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferences,
                         ::testing::Values(DamagedCase{"Truncated", "{\"LEVELKEY\": 3,", "not valid JSON"},
                                           DamagedCase{"Empty", "", "not valid JSON"},
                                           DamagedCase{"Binary", "\x01\x02\xff", "not valid JSON"},
                                           DamagedCase{"List", "[1, 2]", "not a JSON object"},
                                           DamagedCase{"Number", "12", "not a JSON object"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, ValuesOfAnotherKindAreDroppedOneByOneAndTheFileKeptAside) {
  test::TempFolder folder;
  const auto file = folder / "preferences.json";
  // Only 5 and "x" are kept. 1.5, true and [1] are neither int nor string, and 3000000000 is above
  // the int limit of 2147483647.
  const std::string contents =
      R"({"LEVELKEY": 5, "FRACTION": 1.5, "GAMEDATAKEY": "x", "FLAG": true, "HUGE": 3000000000, "LIST": [1]})";
  test::WriteFile(file, contents);

  engine::LogCapture log;
  Preferences prefs(file);
  EXPECT_EQ(prefs.GetInt("LEVELKEY"), 5);
  EXPECT_EQ(prefs.GetString("GAMEDATAKEY"), "x");
  for (const char* key : {"FRACTION", "FLAG", "HUGE", "LIST"}) {
    EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + key + "\"")) << key;
  }
  EXPECT_EQ(test::ReadFile(folder / "preferences.json.bad"), contents);
}

TEST(Preferences, MissingFileIsAQuietEmptyStore) {
  test::TempFolder folder;
  engine::LogCapture log;
  Preferences prefs(folder / "preferences.json");
  EXPECT_FALSE(prefs.HasKey("LEVELKEY"));
  // No line of any level is allowed, since a missing file counts as an empty store and not as an
  // error.
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.bad"));
}

}  // namespace
