#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <functional>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/storage/AtomicFileWriter.h"

namespace savetest {
namespace {

// HMAC-MD5 straight from OpenSSL, as upper-case hex.
std::string ReferenceDigest(const std::string& key, const std::string& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  std::size_t length = 0;
  EXPECT_NE(
      EVP_Q_mac(nullptr, "HMAC", nullptr, "MD5", nullptr, key.data(), key.size(),
                reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, sizeof out, &length),
      nullptr);
  std::string hex;
  char pair[3];
  for (std::size_t i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", out[i]);
    hex += pair;
  }
  return hex;
}

// The digest file's "hash" member, decoded with OpenSSL's own base64.
std::string StoredDigestHex(const nlohmann::json& digestFile) {
  const std::string base64 = nlohmann::json::parse(digestFile["hash"].get<std::string>()).get<std::string>();
  EXPECT_EQ(base64.size(), 24u);
  unsigned char raw[32];
  const int decoded = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(base64.data()),
                                      static_cast<int>(base64.size()));
  EXPECT_EQ(decoded, 18);  // 16 bytes and the two padding bytes EVP counts in
  std::string hex;
  char pair[3];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", raw[i]);
    hex += pair;
  }
  return hex;
}

TEST_F(SaveFixture, DigestIsTheHmacMd5OfTheSaveFileUnderTheDefaultKey) {
  auto save = Loaded();
  save->SetValue("Settings:HapticsOn", false);
  save->SetValue("name", "abc");
  const nlohmann::json digest = ReadJson("SaveData_hash");
  EXPECT_EQ(StoredDigestHex(digest), ReferenceDigest("7302915", Read()));
  // The digest file is a save file of its own: written once per save, with its own counter.
  EXPECT_EQ(digest["_v"], "1");
  EXPECT_EQ(digest["_timestamp"], "12/18/2026 00:30:00");
  EXPECT_EQ(digest.size(), 3u);
}

struct IntegrityCase {
  const char* name;
  std::function<void(const test::TempFolder&)> afterWrite;
  bool valid;
};

class SaveIntegrity : public SaveFixture, public ::testing::WithParamInterface<IntegrityCase> {};

TEST_P(SaveIntegrity, LoadReportsTheCheckAndKeepsTheValues) {
  {
    auto save = Loaded();
    save->SetValue("coins", 5);
  }
  GetParam().afterWrite(temp_);
  const std::string before = Read();

  auto save = Make();
  bool valid = !GetParam().valid;
  save->InitSaveData(valid);
  EXPECT_EQ(valid, GetParam().valid);
  EXPECT_TRUE(
      log_.Contains(std::string("TERVALO LITE: Save data valid: ") + (GetParam().valid ? "True" : "False")));
  // Reported, never discarded: whatever the file holds is what the game gets.
  const nlohmann::json file = before.empty() ? nlohmann::json::object() : nlohmann::json::parse(before);
  EXPECT_EQ(save->GetValue("coins", -1),
            file.contains("coins") ? std::stoi(file["coins"].get<std::string>()) : -1);
  EXPECT_EQ(Read(), before);
}

const auto kNothing = [](const test::TempFolder&) {};
const auto kEditCoins = [](const test::TempFolder& t) {
  std::string text = test::ReadFile(t / "SaveData");
  text.replace(text.find("\"5\""), 3, "\"9\"");
  test::WriteFile(t / "SaveData", text);
};

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveIntegrity,
    ::testing::Values(
        IntegrityCase{"Untouched", kNothing, true}, IntegrityCase{"HandEdited", kEditCoins, false},
        IntegrityCase{"DigestFileGone",
                      [](const test::TempFolder& t) { std::filesystem::remove(t / "SaveData_hash"); }, false},
        IntegrityCase{
            "DigestNotBase64",
            [](const test::TempFolder& t) { test::WriteFile(t / "SaveData_hash", R"({"hash":"\"@@@\""})"); },
            false},
        IntegrityCase{"EmptySaveFileNeedsNoDigest",
                      [](const test::TempFolder& t) {
                        test::WriteFile(t / "SaveData", "");
                        test::WriteFile(t / "SaveData_hash", "garbage");
                      },
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFixture, ADigestUnderAnotherKeyFailsTheCheck) {
  {
    auto save = Loaded();
    save->SetSettings(SaveSystemSettings{.hmacKey = "1234567"});
    save->SetValue("coins", 5);
  }
  auto save = Make();
  bool valid = true;
  save->InitSaveData(valid);
  EXPECT_FALSE(valid);
}

TEST_F(SaveFixture, AWriteInterruptedBeforeTheRenameLeavesTheOldFileAndDigest) {
  auto save = Loaded();
  save->SetValue("coins", 5);
  const std::string oldFile = Read();
  const std::string oldDigest = Read("SaveData_hash");

  // Stands in for a crash after the new bytes are staged and before they replace the file.
  save->SetFileWriter([](const std::filesystem::path& file, std::string_view contents, std::string* error) {
    engine::AtomicFileWriter writer(file);
    EXPECT_TRUE(writer.Stage(contents));
    *error = "power lost";
    return false;
  });
  std::vector<bool> told;
  save->SetValue("coins", 6, SaveMode::Normal, [&](bool saved) { told.push_back(saved); });
  EXPECT_EQ(told, std::vector<bool>{false});
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "power lost; the change is kept"));
  EXPECT_EQ(Read(), oldFile);
  EXPECT_EQ(Read("SaveData_hash"), oldDigest);
  EXPECT_FALSE(std::filesystem::exists(temp_ / "SaveData.tmp"));

  auto reloaded = Make();
  bool valid = false;
  reloaded->InitSaveData(valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(reloaded->GetValue("coins", 0), 5);
}

// A save whose digest cannot be written is not committed: the previous file and its digest stay a
// verified pair (the caller is told by the callback and the log), and the unfinished file is dropped on
// load.
TEST_F(SaveFixture, AFailedDigestWriteKeepsThePreviousVerifiedSave) {
  auto save = Loaded();
  save->SetValue("coins", 5);
  int writes = 0;
  save->SetFileWriter([&](const std::filesystem::path& file, std::string_view contents, std::string* error) {
    if (++writes == 2) {  // the digest's write
      *error = "power lost";
      return false;
    }
    return engine::WriteFileAtomically(file, contents, error);
  });
  save->SetValue("coins", 6);
  EXPECT_TRUE(save->HasFailedSave()) << "a save without its digest is retried";

  auto reloaded = Make();
  bool valid = false;
  reloaded->InitSaveData(valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(reloaded->GetValue("coins", 0), 5);
  EXPECT_FALSE(std::filesystem::exists(reloaded->FilePath().string() + ".pending"));
}

// A crash after the digest but before the new file was renamed into place: the load finishes it.
// The process dies there; an exception no save step handles stands in for that.
struct Killed {};

TEST_F(SaveFixture, AnInterruptedCommitAfterTheDigestIsFinishedOnLoad) {
  auto save = Loaded();
  save->SetValue("coins", 5);
  save->SetFileWriter([&](const std::filesystem::path& file, std::string_view contents, std::string* error) {
    if (!engine::WriteFileAtomically(file, contents, error)) return false;
    if (file.filename() == "SaveData_hash") throw Killed{};  // before the rename
    return true;
  });
  EXPECT_THROW(save->SetValue("coins", 6), Killed);
  ASSERT_TRUE(std::filesystem::exists(save->FilePath().string() + ".pending"));

  auto reloaded = Make();
  bool valid = false;
  reloaded->InitSaveData(valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(reloaded->GetValue("coins", 0), 6);
  EXPECT_FALSE(std::filesystem::exists(reloaded->FilePath().string() + ".pending"));
}

TEST_F(SaveFixture, AFolderWhereTheSaveBelongsIsReportedByPath) {
  std::filesystem::create_directory(temp_ / "SaveData");
  auto save = Loaded("SaveData", false, 1.0f, /*hash=*/false);
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Error, (temp_ / "SaveData").string() + ": is a folder, not a file"));
  EXPECT_TRUE(save->Entries().empty());
}

struct DamageCase {
  const char* name;
  const char* contents;
  const char* logged;  // nullptr: not damage
  std::vector<std::string> keys;
};

class SaveDamage : public SaveFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveDamage, LoadsWhatIsUsableAndKeepsTheFileAside) {
  const DamageCase& c = GetParam();
  test::WriteFile(temp_ / "SaveData", c.contents);
  auto save = Loaded("SaveData", false, 1.0f, /*hash=*/false);
  std::vector<std::string> keys;
  for (const auto& [key, value] : save->Entries()) keys.push_back(key);
  EXPECT_EQ(keys, c.keys);
  if (c.logged) {
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              std::string("TERVALO LITE: ") + (temp_ / "SaveData").string()));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.logged));
    // Moved aside, not copied: the next start finds nothing damaged to keep again.
    EXPECT_FALSE(std::filesystem::exists(temp_ / "SaveData"));
    Loaded("SaveData", false, 1.0f, /*hash=*/false);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "SaveData.bad.2"));
    save->SetValue("fresh", 1);  // the next write replaces the file; the player's bytes survive aside
    EXPECT_EQ(test::ReadFile(temp_ / "SaveData.bad"), c.contents);
  } else {
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "SaveData.bad"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDamage,
    ::testing::Values(DamageCase{"NotJson", "{\"a\":\"1\"", "not valid JSON", {}},
                      DamageCase{"NotAnObject", "[\"a\"]", "expected a JSON object", {}},
                      DamageCase{
                          "MemberNotAString", R"({"a":5,"b":"true"})", "member \"a\" is not a string", {"b"}},
                      DamageCase{"Blank", " \n", nullptr, {}}, DamageCase{"Null", "null", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace savetest
