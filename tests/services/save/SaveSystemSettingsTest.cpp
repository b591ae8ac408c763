/*
 * Checks which source SaveSystemSettings::Active takes the HMAC key from and what is logged about
 * a bad asset. The loader and the active settings are process-wide, so the fixture sets them in
 * its constructor and resets them in its destructor. After a source changes, Reload makes the next
 * Active call look again.
 */
#include "services/save/SaveSystemSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Lite::Utils::SaveSystemSettings;
using Tervalo::Lite::Utils::SettingsResources;

class SaveSystemSettingsTest : public ::testing::Test {
 protected:
  // A key left in the environment of the test run would win over the asset and the default, so it
  // is unset before Reload.
  SaveSystemSettingsTest() {
    ::unsetenv("FAREBOLT_SAVE_HMAC_KEY");
    SettingsResources::SetLoader(SettingsResources::FromFolder(content_.Path()));
    SaveSystemSettings::Reload();
  }
  ~SaveSystemSettingsTest() override {
    ::unsetenv("FAREBOLT_SAVE_HMAC_KEY");
    // The loader reads from content_, whose folder is removed right after this body, so it is
    // replaced first and Reload then drops what came from it.
    SettingsResources::SetLoader({});
    SaveSystemSettings::Reload();
  }
  void WriteAsset(const char* json) {
    std::filesystem::create_directories(content_ / "Tervalo");
    test::WriteFile(content_ / "Tervalo/SaveSystemSettings.json", json);
  }

  test::TempFolder content_;
  engine::LogCapture log_;
};

TEST_F(SaveSystemSettingsTest, KeyComesFromTheEnvironmentThenTheAssetThenTheDefault) {
  EXPECT_EQ(SaveSystemSettings::Active().hmacKey, "7302915");

  WriteAsset(R"({"type":"SaveSystemSettings","hmacKey":"5550001"})");
  SaveSystemSettings::Reload();
  EXPECT_EQ(SaveSystemSettings::Active().hmacKey, "5550001");

  ::setenv("FAREBOLT_SAVE_HMAC_KEY", "9990001", 1);
  SaveSystemSettings::Reload();
  EXPECT_EQ(SaveSystemSettings::Active().hmacKey, "9990001");

  ::setenv("FAREBOLT_SAVE_HMAC_KEY", "", 1);  // empty counts as unset
  SaveSystemSettings::Reload();
  EXPECT_EQ(SaveSystemSettings::Active().hmacKey, "5550001");
}

TEST_F(SaveSystemSettingsTest, ABadAssetFieldIsReportedWithoutItsValue) {
  WriteAsset(R"({"hmacKey":""})");
  EXPECT_EQ(SaveSystemSettings::Active().hmacKey, "7302915");
  // The fixture's Reload ran before the asset was written, so this error shows that the asset is
  // read on the first Active call.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Tervalo/SaveSystemSettings: field \"hmacKey\""));

  WriteAsset("{not json");
  SaveSystemSettings::Reload();
  EXPECT_EQ(SaveSystemSettings::Active().hmacKey, "7302915");
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "SaveSystemSettings.json: not valid JSON"));

  for (const auto& line : log_.Lines()) EXPECT_EQ(line.text.find("7302915"), std::string::npos) << line.text;
}

}  // namespace
