/*
 * Checks what happens when saving goes wrong. Misuse, such as an empty or reserved key, raises
 * std::invalid_argument and leaves the file alone, while a disk failure is reported through the
 * callback and the log and kept for a later retry. The table runs each misuse against the same
 * prepared save; the two tests after it follow what stays in memory and what reaches the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"

namespace savetest {
namespace {

using Tervalo::Lite::Utils::SavedToFileCallback;

// One misuse: the call to make, the exact message it must raise, and what the callback is told
// before the exception arrives.
struct ErrorCase {
  const char* name;
  std::function<void(SaveSystemJson&, SavedToFileCallback)> call;
  std::string message;
  std::optional<bool> callback;  // nullopt: never called
};

class SaveErrors : public SaveFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SaveErrors, RaiseTheirMessageAndChangeNothingOnDisk) {
  auto save = Loaded();
  // Gives the removal cases a real key to work on, so an unchanged file means something.
  save->SetValue("a", 1);
  // Stores a literal null for the case that reads it without a default.
  save->SetValueJson("nothing", "null", SaveMode::Normal, {});
  const std::string before = Read();

  // A list and not a flag, so a callback made twice fails as well as one that is missing.
  std::vector<bool> calls;
  try {
    GetParam().call(*save, [&](bool saved) { calls.push_back(saved); });
    ADD_FAILURE() << "no error raised";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
  EXPECT_EQ(calls, GetParam().callback ? std::vector<bool>{*GetParam().callback} : std::vector<bool>{});
  EXPECT_EQ(Read(), before);
}

// Defined above the table because globals in one source file are initialised in order, and the
// cases copy this string.
const std::string kEmpty = "Key must have a value";

INSTANTIATE_TEST_SUITE_P(
    Table, SaveErrors,
    ::testing::Values(
        ErrorCase{"GetValueEmptyKey", [](SaveSystemJson& s, auto) { s.GetValue("", 0); }, kEmpty,
                  std::nullopt},
        ErrorCase{"HasKeyEmptyKey", [](SaveSystemJson& s, auto) { s.HasKey(""); }, kEmpty, std::nullopt},
        ErrorCase{"SetValueEmptyKey",
                  [](SaveSystemJson& s, auto cb) { s.SetValue("", 1, SaveMode::Normal, cb); }, kEmpty, false},
        ErrorCase{"RemoveKeyEmptyKey",
                  [](SaveSystemJson& s, auto cb) { s.RemoveKey("", SaveMode::Normal, cb); }, kEmpty, false},
        ErrorCase{"RemoveKeysEmptyKey",
                  [](SaveSystemJson& s, auto cb) {
                    // The valid key comes first, so the error strikes after work has begun. Unlike
                    // the reserved key below, an empty key in a list raises without telling the
                    // callback.
                    const std::vector<std::string> keys{"a", ""};
                    s.RemoveKeys(keys, SaveMode::Normal, cb);
                  },
                  kEmpty, std::nullopt},
        ErrorCase{"SetValueVersionKey",
                  [](SaveSystemJson& s, auto cb) { s.SetValue("_v", 1, SaveMode::Normal, cb); },
                  "_v is reserved for SaveSystem and cannot be set by user", false},
        ErrorCase{"SetValueTimestampKey",
                  [](SaveSystemJson& s, auto cb) { s.SetValue("_timestamp", 1, SaveMode::Force, cb); },
                  "_timestamp is reserved for SaveSystem and cannot be set by user", false},
        ErrorCase{"RemoveKeyReserved",
                  [](SaveSystemJson& s, auto cb) { s.RemoveKey("_v", SaveMode::Normal, cb); },
                  "_v is reserved for SaveSystem and cannot be removed by user", false},
        ErrorCase{"RemoveKeysReserved",
                  [](SaveSystemJson& s, auto cb) {
                    // Force must not push the half-done removal to disk either.
                    const std::vector<std::string> keys{"a", "_timestamp"};
                    s.RemoveKeys(keys, SaveMode::Force, cb);
                  },
                  "_timestamp is reserved for SaveSystem and cannot be removed by user", false},
        ErrorCase{
            "NullWithoutDefault",
            [](SaveSystemJson& s, auto) { s.GetValue<std::optional<std::string>>("nothing"); },
            "Trying to get value of type string from save system. The saved value and default value was null",
            std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, KeysBeforeAFailingOneStayRemovedInMemoryOnly) {
  auto save = Loaded();
  save->SetValue("a", 1);
  const std::string before = Read();
  // "a" is removed before "_v" is refused, and that removal is not rolled back.
  const std::vector<std::string> keys{"a", "_v"};
  EXPECT_THROW(save->RemoveKeys(keys), std::invalid_argument);
  EXPECT_FALSE(save->HasKey("a"));
  EXPECT_EQ(Read(), before);
  // The next successful save writes the memory as it stands, so the partial removal then becomes
  // permanent.
  save->SaveData();
  EXPECT_FALSE(ReadJson().contains("a"));
}

// A data folder that cannot be made (its parent is a file, as a full disk or a read-only mount would
// refuse it too): saving is reported, never raised, and retried by the next request of any kind.
TEST_F(SaveFixture, AFailedWriteIsReportedKeptAndRetried) {
  test::WriteFile(temp_.Path() / "blocker", "a file, not a folder");
  folder_ = engine::DataFolder(temp_.Path() / "blocker" / "data");
  // The 60 second window is far longer than the test needs, so a later write cannot be explained
  // by the cooldown running out.
  auto save = Loaded("SaveData", /*cooldown=*/true, 60.0f);
  std::vector<bool> told;
  save->SetValue("coins", 5, SaveMode::Force, [&](bool saved) { told.push_back(saved); });
  // The callback is told false, and no exception leaves SetValue.
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_TRUE(save->HasFailedSave());
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cannot save " + (temp_.Path() / "blocker").string()));
  EXPECT_EQ(save->GetValue("coins", 0), 5) << "kept in memory";
  EXPECT_FALSE(save->RetryFailedSave()) << "still blocked";

  // Clears the path so the data folder can be made from here on.
  std::filesystem::remove(temp_.Path() / "blocker");
  // Skip on its own does not write, so the file written here comes from the pending failure. It
  // carries both the old change and this one.
  save->SetValue("gems", 2, SaveMode::Skip, [&](bool saved) { told.push_back(saved); });
  EXPECT_EQ(told, (std::vector<bool>{false, true})) << "a Skip save retries a failed one";
  EXPECT_FALSE(save->HasFailedSave());
  // True means that nothing is left unsaved, not that a write took place.
  EXPECT_TRUE(save->RetryFailedSave()) << "nothing left to write";

  // A second save object reads the file afresh, so finding both values proves they reached the
  // disk and not just the first object's memory.
  auto reloaded = Make();
  bool valid = false;
  reloaded->InitSaveData(valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(reloaded->GetValue("coins", 0), 5);
  EXPECT_EQ(reloaded->GetValue("gems", 0), 2);
}

}  // namespace
}  // namespace savetest
