/*
 * Covers the analytics settings assets, the hashing helpers and the user id built on them. The
 * asset tests point the shared loader at a temporary folder, write JSON assets there and read them
 * through the cached Instance objects, so a cache has to be reset before a changed asset is seen.
 * The user id tests replace the device identifier and look at what UserIdManager stores in its
 * file. Loader, caches and identifier are global state, which the fixtures set before each test
 * and put back after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/publisher/AnalyticsSettings.h"
#include "analytics/publisher/DeviceIdentifier.h"
#include "analytics/publisher/IdfaAuthorizationInfoContainer.h"
#include "analytics/publisher/SHA256Util.h"
#include "analytics/publisher/UserIdManager.h"
#include "engine/core/Log.h"
#include "services/resources/SettingsResources.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Analytics::AnalyticsSettings;
using Tervalo::Analytics::DeviceIdentifier;
using Tervalo::Analytics::RuntimePlatform;
using Tervalo::Analytics::UserIdManager;
using Tervalo::Analytics::IdfaAuthorization::IdfaAuthorizationInfoContainer;
using Tervalo::Lite::Utils::SettingsResources;

// Settings assets from a folder of the test's own; the caches are forgotten before and after.
class AnalyticsAssetsTest : public ::testing::Test {
 protected:
  // The caches are reset because an instance loaded by an earlier test would otherwise be
  // returned, whatever the loader now points to.
  void SetUp() override {
    SettingsResources::SetLoader(SettingsResources::FromFolder(content.Path()));
    AnalyticsSettings::ResetInstance();
    IdfaAuthorizationInfoContainer::ResetInstance();
  }
  void TearDown() override {
    // An empty loader brings back the default one, which reads the game's own content folder.
    SettingsResources::SetLoader({});
    AnalyticsSettings::ResetInstance();
    IdfaAuthorizationInfoContainer::ResetInstance();
  }
  // Writes the asset where the loader looks for it: its path plus ".json", with the folders made
  // on the way. It has no effect on an instance that is already cached, so call it before the
  // first Instance() or after a reset.
  void Asset(std::string_view path, const nlohmann::json& fields) {
    std::filesystem::create_directories((content / path).parent_path());
    test::WriteFile(content / (std::string(path) + ".json"), fields.dump());
  }

  test::TempFolder content;
  engine::LogCapture log;
};

TEST_F(AnalyticsAssetsTest, KeysAreGivenPerPlatformAndIgnoreMeansNone) {
  // Made directly, without an asset, so each field not set here has its default "ignore". That
  // word must come out as an empty key, and one key of a pair may be set without the other.
  AnalyticsSettings s;
  s._gameAnalyticsAndroidGameKey = "android-game";
  s._gameAnalyticsIosSecretKey = "ios-secret";
  EXPECT_EQ(s.GetGameKey(RuntimePlatform::Android), "android-game");
  EXPECT_EQ(s.GetSecretKey(RuntimePlatform::Android), "");  // left at "ignore"
  EXPECT_EQ(s.GetGameKey(RuntimePlatform::IPhonePlayer), "");
  EXPECT_EQ(s.GetSecretKey(RuntimePlatform::IPhonePlayer), "ios-secret");
  EXPECT_EQ(s.GetGameKey(RuntimePlatform::Desktop), "");
  EXPECT_EQ(s.GetSecretKey(RuntimePlatform::Desktop), "");
}

TEST_F(AnalyticsAssetsTest, AMissingAssetIsReplacedByANewOneOnceAndKept) {
  const AnalyticsSettings& settings = AnalyticsSettings::Instance();
  // The same address twice means that the second call gave back the cached object, which is also
  // why the message below is counted once.
  EXPECT_EQ(&settings, &AnalyticsSettings::Instance());
  EXPECT_EQ(settings._gameAnalyticsAndroidGameKey, "ignore");
  EXPECT_EQ(settings.FacebookAppId(), "");
  EXPECT_FALSE(settings.LoggingEnabled());
  EXPECT_EQ(settings.OfflineQueueLimit(), 10000u);
  int lines = 0;
  for (const auto& line : log.Lines())
    lines += line.text == "TERVALO ANALYTICS: There's no analytics settings. Creating a new one.";
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(std::filesystem::is_empty(content.Path()));  // nothing written
}

TEST_F(AnalyticsAssetsTest, TheAssetIsReadAndABrokenFieldIsNamedAndKeepsItsDefault) {
  // Two fields are wrong on purpose: a number where a string belongs, and a queue limit of 0. Each
  // must be named in an error and fall back to its default, giving no key and 10000, while the
  // good fields around them are still read.
  Asset("Tervalo/AnalyticsSettings", {{"type", "AnalyticsSettings"},
                                      {"_gameAnalyticsAndroidGameKey", "g"},
                                      {"_gameAnalyticsAndroidSecretKey", 42},
                                      {"_facebookAppId", "app"},
                                      {"_loggingEnabled", true},
                                      {"_collectorUrl", "http://127.0.0.1:1/collect"},
                                      {"_offlineQueueLimit", 0}});
  const AnalyticsSettings& s = AnalyticsSettings::Instance();
  EXPECT_EQ(s.GetGameKey(RuntimePlatform::Android), "g");
  EXPECT_EQ(s.GetSecretKey(RuntimePlatform::Android), "");
  EXPECT_EQ(s.FacebookAppId(), "app");
  EXPECT_TRUE(s.LoggingEnabled());
  EXPECT_EQ(s._collectorUrl, "http://127.0.0.1:1/collect");
  EXPECT_EQ(s.OfflineQueueLimit(), 10000u);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error,
                   "Tervalo/AnalyticsSettings: field \"_gameAnalyticsAndroidSecretKey\" must be a string"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Tervalo/AnalyticsSettings: field \"_offlineQueueLimit\""));
}

TEST_F(AnalyticsAssetsTest, TheGamesOwnAssetRegistersTheProviderAndNamesNoCollector) {
  // Leaves the temporary folder for the assets that ship with the game, so this test fails when
  // someone breaks those files.
  SettingsResources::SetLoader({});  // content/
  const AnalyticsSettings& s = AnalyticsSettings::Instance();
  EXPECT_FALSE(s.GetGameKey(RuntimePlatform::Android).empty());
  EXPECT_FALSE(s.GetSecretKey(RuntimePlatform::Android).empty());
  EXPECT_EQ(s._collectorUrl, "");
  // A wrong field would be logged as an error and quietly replaced by its default, so the count is
  // what shows that the shipped asset reads without trouble.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(IdfaAuthorizationInfoContainer::Instance().SkadNetworkIds().size(), 2u);
}

TEST_F(AnalyticsAssetsTest, TheTrackingContainerFallsBackToItsDefaults) {
  const auto& c = IdfaAuthorizationInfoContainer::Instance();
  EXPECT_EQ(c.UserTrackingUsageDescription(),
            "Your data may be used by our team and our partners for personalized advertising and analytics "
            "purposes.");
  EXPECT_EQ(c.SkadNetworkIds(),
            (std::vector<std::string>{"v9wttpbfk9.skadnetwork", "n38lu8286q.skadnetwork"}));
  EXPECT_TRUE(
      log.Contains("TERVALO ANALYTICS: There's no Idfa authorization info container. Creating a new one."));

  // The defaults are cached by now; without this reset the asset written next would not be read.
  IdfaAuthorizationInfoContainer::ResetInstance();
  Asset("Tervalo/IdfaAuthorizationInfoContainer",
        {{"_userTrackingUsageDescription", "Why"}, {"_skadNetworkIds", {1}}});
  const auto& read = IdfaAuthorizationInfoContainer::Instance();
  EXPECT_EQ(read.UserTrackingUsageDescription(), "Why");
  // The list holds a number, so it is refused as a whole and the two default ids stay, while the
  // description beside it is taken from the asset.
  EXPECT_EQ(read.SkadNetworkIds().size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field \"_skadNetworkIds\" must be a list of strings"));
}

// Both digests are the published SHA-256 values, the second for input of no bytes at all, which
// must be hashed like any other.
TEST(SHA256UtilTest, GivesLowerCaseHexOfTheDigest) {
  EXPECT_EQ(Tervalo::Analytics::SHA256Util::Hash("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Tervalo::Analytics::SHA256Util::Hash(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(SHA256UtilTest, HmacMatchesAKnownVector) {
  EXPECT_EQ(Tervalo::Analytics::SHA256Util::Hmac("key", "The quick brown fox jumps over the lazy dog"),
            "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

// The id sent with every event is keyed by this game: not the machine id's plain hash, which any
// other program could compute and match.
TEST(DeviceUserIdTest, IsKeyedByTheGameNotAPlainHash) {
  // The expected id is written out in full to pin it: a change to the key or to the way it is
  // applied would give a new id to each device that has none stored.
  const std::string machine = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(UserIdManager::DeviceUserId(machine),
            "f94e9ae3a8d59da5881aabe2b378ea3c890091bbae3d6ed41f299dee5e4dc034");
  EXPECT_NE(UserIdManager::DeviceUserId(machine), Tervalo::Analytics::SHA256Util::Hash(machine));
}

class UserIdTest : public ::testing::Test {
 protected:
  // Gives the tests a device identifier they know in place of the machine's own. TearDown takes it
  // away again, because it is shared by the whole process.
  void SetUp() override { DeviceIdentifier::SetOverride("device-A"); }
  void TearDown() override { DeviceIdentifier::SetOverride(std::nullopt); }
  engine::DataFolder Folder() const { return engine::DataFolder(data.Path()); }
  // The member `key` of the "Analytics" file as written (values are JSON texts; "_v" is plain).
  std::string Stored(const char* key) const {
    // Parsing with exceptions off gives a discarded value for a damaged file. That is not an
    // object, so the result is an empty string, the same as for an absent key.
    const auto file = nlohmann::json::parse(test::ReadFile(data / "Analytics"), nullptr, false);
    return file.is_object() && file.contains(key) ? file[key].get<std::string>() : "";
  }

  test::TempFolder data;
  engine::LogCapture log;
};

TEST_F(UserIdTest, TheIdIsTheDevicesHashStableAcrossRestartsAndNewWhenTheFileIsLost) {
  const std::string expected = UserIdManager::DeviceUserId("device-A");
  std::string first;
  {
    // Managers made over the same folder one after another stand for restarts; what links them is
    // the file alone.
    UserIdManager run(Folder());
    first = run.GetUserId();
    EXPECT_EQ(run.GetUserId(), first);
  }
  EXPECT_EQ(first, expected);
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(Stored("_v"), "1");  // written once per call: versions 0 and 1
  // The id is stored as JSON text, so the quotes are part of the value.
  EXPECT_EQ(Stored("userId"), "\"" + first + "\"");

  DeviceIdentifier::SetOverride("device-B");  // a stored id outlives a new device identifier
  EXPECT_EQ(UserIdManager(Folder()).GetUserId(), first);

  // With the file gone the id is worked out afresh, now from device-B, so it differs from the
  // first.
  std::filesystem::remove(data / "Analytics");
  const std::string fresh = UserIdManager(Folder()).GetUserId();
  EXPECT_EQ(fresh, UserIdManager::DeviceUserId("device-B"));
  EXPECT_NE(fresh, first);
}

TEST_F(UserIdTest, ADamagedFileIsReportedAndANewIdIsStored) {
  // Text that cannot be parsed must not stop the game: the id is derived from the device again and
  // overwrites the damaged file.
  test::WriteFile(data / "Analytics", "{not json");
  const std::string id = UserIdManager(Folder()).GetUserId();
  EXPECT_EQ(id, UserIdManager::DeviceUserId("device-A"));
  EXPECT_EQ(Stored("userId"), "\"" + id + "\"");
  // Either level will do; the test asks only that the damage is not passed over in silence.
  EXPECT_GE(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
