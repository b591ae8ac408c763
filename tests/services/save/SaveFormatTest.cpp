/*
 * Compares what a SaveSystemJson writes with literal file text and checks how stored text reads
 * back. A test gets its save from Make, which does not load, or from Loaded, which does; it
 * changes values through SetValue, SetValueJson or the removal calls, then asks the getters or
 * reads the file in the temporary folder. A test that needs a second run builds another save on
 * the same folder, so what it sees came from the disk. The fixture's fixed clock is what lets
 * whole files, _timestamp included, be compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"

namespace savetest {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST_F(SaveFixture, FirstLaunchCreatesAnEmptyValidFileAndReadsDefaults) {
  auto save = Make();
  bool valid = false;
  save->InitSaveData(valid);
  EXPECT_TRUE(valid);
  EXPECT_TRUE(save->IsEmptySave());
  EXPECT_TRUE(std::filesystem::exists(temp_ / "SaveData"));
  EXPECT_EQ(Read(), "");
  EXPECT_TRUE(save->GetValue("Settings:HapticsOn", true));
  EXPECT_TRUE(log_.Contains("TERVALO LITE: Save data valid: true - no hashing in use or save file is null"));
}

TEST_F(SaveFixture, FileHoldsEachValueAsJsonTextInTheMapsOrder) {
  {
    auto save = Loaded();
    save->SetValue("a", 5);
    save->SetValue("b", true);
    save->SetValue("name", "abc");
    EXPECT_FALSE(save->IsEmptySave());
  }
  // The first write stores _v as 0 and later ones add 1, so three SetValue calls end at 2. The
  // reserved members join the map during that first write, after a, which is why b and name follow
  // them.
  EXPECT_EQ(Read(), R"({"a":"5","_timestamp":"12/18/2026 00:30:00","_v":"2","b":"true","name":"\"abc\""})");

  // A second run keeps the file's order, appends new keys and goes on counting.
  auto save = Loaded();
  save->SetValue("bytes", Bytes{1, 2, 3});
  save->SetValue("ratio", 0.1f);
  save->SetValue("record", nlohmann::json{{"x", 1}, {"tag", "é"}});
  save->SetValue("a", 6);
  // Four more writes take _v from 2 to 6, and a keeps its first place because replacing a value
  // does not move it. The bytes 1, 2, 3 become the base64 text AQID inside a JSON string. The
  // float is written as 0.1, not as its longer double expansion 0.10000000149. The record's
  // members come out as tag, x because nlohmann::json sorts object keys.
  EXPECT_EQ(Read(), R"({"a":"6","_timestamp":"12/18/2026 00:30:00","_v":"6","b":"true","name":"\"abc\"",)"
                    R"("bytes":"\"AQID\"","ratio":"0.1","record":"{\"tag\":\"é\",\"x\":1}"})");
}

TEST_F(SaveFixture, ValuesReadBackAsTheirOwnType) {
  {
    auto save = Loaded();
    save->SetValue("int", -42);
    save->SetValue("flag", false);
    save->SetValue("text", std::string("quote \" and \\ and\nnewline"));
    save->SetValue("bytes", Bytes{0, 255, 16, 32});
    save->SetValue("ratio", 2.5f);
  }
  auto save = Loaded();
  EXPECT_EQ(save->GetValue("int", 0), -42);
  EXPECT_FALSE(save->GetValue("flag", true));
  EXPECT_EQ(save->GetValue<std::string>("text"), "quote \" and \\ and\nnewline");
  EXPECT_EQ(save->GetValue<Bytes>("bytes"), (Bytes{0, 255, 16, 32}));
  EXPECT_FLOAT_EQ(save->GetValue("ratio", 0.0f), 2.5f);
  EXPECT_EQ(save->GetValue("absent", 7), 7);
}

// Stored text that does not hold the asked-for type reads as the default; nullable types without a
// default hear about it instead.
TEST_F(SaveFixture, TextOfAnotherKindReadsAsTheDefault) {
  auto save = Loaded("SaveData", false, 1.0f, /*hash=*/false);
  // SetValueJson takes the text as it is, so even {broken can be stored and only the later read
  // finds out.
  const auto store = [&](const char* text) { save->SetValueJson("k", text, SaveMode::Normal, {}); };

  struct Case {
    const char* stored;
    int asInt;
    std::string asString;
  };
  // The "\"5\"" row is the one that holds a string, so it alone reads back as text. No row holds a
  // 32-bit whole number: 1.5 has a fraction and 99999999999 is above 2147483647, so asInt is the
  // default 7 throughout.
  const Case cases[] = {
      {"1.5", 7, "d"},  {"true", 7, "d"},    {"\"5\"", 7, "5"},
      {"null", 7, "d"}, {"{broken", 7, "d"}, {"99999999999", 7, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store(c.stored);
    EXPECT_EQ(save->GetValue("k", 7), c.asInt);
    EXPECT_EQ(save->GetValue<std::string>("k", "d"), c.asString);
  }

  // A float that does not fit a 32-bit float is not a float (the cast would be undefined).
  for (const char* text : {"1e39", "-1e39", "3.5e38"}) {
    // The type of the default picks the read: 0.5f asks for a float, 0.5 for a double. 3.5e38 lies
    // just above the largest float, about 3.4e38, but is well inside a double's range.
    store(text);
    EXPECT_EQ(save->GetValue("k", 0.5f), 0.5f) << text;
    EXPECT_EQ(save->GetValue("k", 0.5), std::stod(text)) << text;
  }

  store("{broken");
  // Without a default the parse error reaches the caller; with one, both broken text and null give
  // the default.
  EXPECT_THROW(save->GetValue<std::optional<std::string>>("k"), nlohmann::json::parse_error);
  EXPECT_EQ(save->GetValue<std::optional<std::string>>("k", "d"), "d");
  store("null");
  EXPECT_EQ(save->GetValue<std::optional<std::string>>("k", "d"), "d");
}

TEST_F(SaveFixture, RemovalsSaveOnceAndClearingLeavesOnlyTheReservedMembers) {
  auto save = Loaded();
  save->SetValue("a", 1);
  save->SetValue("b", 2);
  save->SetValue("c", 3);  // _v 2

  std::vector<bool> calls;
  const auto record = [&](bool saved) { calls.push_back(saved); };
  save->RemoveKey("absent", SaveMode::Normal, record);
  // Nothing was removed, so nothing is written: the callback hears false and _v stays at 2.
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_EQ(ReadJson()["_v"], "2");

  const std::vector<std::string> keys{"a", "absent", "c"};
  save->RemoveKeys(keys, SaveMode::Normal, record);
  // Two keys go in one write, so there is one more callback and _v moves from 2 to 3, not to 4.
  EXPECT_EQ(calls, (std::vector<bool>{false, true}));
  EXPECT_EQ(Read(), R"({"_timestamp":"12/18/2026 00:30:00","_v":"3","b":"2"})");

  const std::vector<std::string> nothingThere{"absent"};
  save->RemoveKeys(nothingThere, SaveMode::Normal, record);
  // Unlike RemoveKey, RemoveKeys does not call back when none of its keys exist.
  EXPECT_EQ(calls.size(), 2u);

  save->RemoveAllData(record);
  EXPECT_EQ(calls.back(), true);
  // The old counter is cleared with the rest, so this write starts again at 0.
  EXPECT_EQ(Read(), R"({"_timestamp":"12/18/2026 00:30:00","_v":"0"})");
  EXPECT_FALSE(save->HasKey("b"));
}

// A counter that cannot go one further (hand-edited, negative, or at the largest 64-bit value, where
// +1 would overflow) starts again from 0 with a warning naming the file and the field; the save goes on.
TEST_F(SaveFixture, ACounterThatCannotAdvanceStartsAgainInsteadOfBlockingTheSave) {
  const struct {
    const char* stored;
    const char* next;
  } cases[] = {
      {"41", "42"},
      {"9223372036854775806", "9223372036854775807"},
      {"9223372036854775807", "0"},
      {"9223372036854775808", "0"},
      {"-1", "0"},
      {"three", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    log_.Clear();
    test::WriteFile(temp_ / "SaveData", std::string(R"({"a":"1","_v":")") + c.stored + "\"}");
    auto save = Loaded("SaveData", false, 1.0f, /*hash=*/false);
    save->SetValue("b", 2);
    EXPECT_EQ(ReadJson()["_v"], c.next);
    EXPECT_EQ(ReadJson()["a"], "1");
    // The warning is expected exactly when the next value is 0, so the two rows that count on also
    // show that no warning is logged for them.
    const bool restarted = std::string(c.next) == "0";
    EXPECT_EQ(
        log_.Contains(engine::LogLevel::Warning, "SaveData: \"_v\" holds \"" + std::string(c.stored) + "\""),
        restarted);
  }
}

TEST_F(SaveFixture, UnloadedInstancesAnswerDefaultsAndRefuseChanges) {
  auto save = Make();
  EXPECT_FALSE(save->HasKey("a"));
  EXPECT_EQ(save->GetValue("a", 3), 3);
  EXPECT_THROW(save->SetValue("a", 1), std::logic_error);
  EXPECT_THROW(save->SaveData(), std::logic_error);
  // Neither construction nor the refused calls may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(temp_ / "SaveData"));
}

TEST_F(SaveFixture, FileNamesThatLeaveTheDataFolderAreRefused) {
  for (const char* name : {"", "..", "../SaveData", "sub/SaveData", "/tmp/SaveData"}) {
    SCOPED_TRACE(name);
    // The constructor itself throws. "/tmp/SaveData" needs no dots to leave the folder: joining an
    // absolute path with operator/ drops the folder on its left.
    EXPECT_THROW(SaveSystemJson(folder_, name), std::invalid_argument);
  }
}

}  // namespace
}  // namespace savetest
