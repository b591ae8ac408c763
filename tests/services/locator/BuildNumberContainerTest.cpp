/*
 * Checks that the build number is read from a JSON asset on first use, kept from then on, and
 * replaced by 0 with a logged notice when the asset is missing or unusable. The container is a
 * shared instance, so the fixture points the settings loader at its own temporary folder and
 * resets that instance around each test.
 */
#include "services/locator/BuildNumberContainer.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Lite::Utils::BuildNumberContainer;
using Tervalo::Lite::Utils::SettingsResources;

class BuildNumberTest : public ::testing::Test {
 protected:
  BuildNumberTest() {
    SettingsResources::SetLoader(SettingsResources::FromFolder(content_.Path()));
    // Drops an instance cached by an earlier test, which would hide this test's folder.
    BuildNumberContainer::ResetInstance();
  }
  ~BuildNumberTest() override {
    // The loader reads from content_, which is deleted with the fixture, so it must not stay
    // installed.
    SettingsResources::SetLoader({});
    BuildNumberContainer::ResetInstance();
  }
  void WriteAsset(const char* json) {
    std::filesystem::create_directories(content_ / "Tervalo");
    test::WriteFile(content_ / "Tervalo/BuildNumber.json", json);
  }
  int CreationLines() const {
    int n = 0;
    for (const auto& line : log_.Lines())
      n += line.text == "TERVALO LITE: There's no build number container. Creating a new one.";
    return n;
  }

  test::TempFolder content_;
  engine::LogCapture log_;
};

TEST_F(BuildNumberTest, WithoutAnAssetTheNumberIsZeroAndTheCreationIsLoggedOnce) {
  EXPECT_EQ(BuildNumberContainer::Instance().BuildNumber(), 0);
  EXPECT_EQ(BuildNumberContainer::Instance().BuildNumber(), 0);
  EXPECT_EQ(CreationLines(), 1);
}

TEST_F(BuildNumberTest, TheAssetsNumberIsReadOnce) {
  WriteAsset(R"({"type":"BuildNumberContainer","_buildNumber":417})");
  EXPECT_EQ(BuildNumberContainer::Instance().BuildNumber(), 417);
  // Changing the file has no effect without a reset: 417 stays.
  WriteAsset(R"({"_buildNumber":418})");
  EXPECT_EQ(BuildNumberContainer::Instance().BuildNumber(), 417);
  EXPECT_EQ(CreationLines(), 0);
}

TEST_F(BuildNumberTest, ABrokenAssetIsReportedAndCountsAsMissing) {
  // A number as text, 2^32, which does not fit a 32-bit int, and an array where an object is
  // expected.
  for (const char* asset : {R"({"_buildNumber":"417"})", R"({"_buildNumber":4294967296})", "[417]"}) {
    SCOPED_TRACE(asset);
    log_.Clear();
    BuildNumberContainer::ResetInstance();
    WriteAsset(asset);
    EXPECT_EQ(BuildNumberContainer::Instance().BuildNumber(), 0);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "Tervalo/BuildNumber"));
    EXPECT_EQ(CreationLines(), 1);
  }
}

}  // namespace
