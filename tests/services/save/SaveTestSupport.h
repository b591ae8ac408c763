/*
 * Builds the SaveSystemJson objects that the save tests work on and reads back the files they
 * write. Make constructs one and replaces its clock and settings; Loaded also runs InitSaveData,
 * so a test of the load itself starts from Make. Saves from one fixture share its folder, so a
 * second one opens what the first one left.
 */
#pragma once
// The save tests' fixture: a temporary data folder and save systems on a clock the test sets by hand.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "services/save/SaveSystemJson.h"
#include "support/TempFolder.h"

namespace savetest {

using Tervalo::Lite::Utils::SaveMode;
using Tervalo::Lite::Utils::SaveSystemJson;
using Tervalo::Lite::Utils::SaveSystemSettings;

// 12/18/2026 00:30:00 local time.
inline std::tm FixedLocalTime() {
  std::tm time{};
  time.tm_year = 2026 - 1900;
  // std::tm counts months from 0, so 11 is December; the hour stays 0 from the braces.
  time.tm_mon = 11;
  time.tm_mday = 18;
  time.tm_min = 30;
  return time;
}

class SaveFixture : public ::testing::Test {
 protected:
  std::unique_ptr<SaveSystemJson> Make(std::string name = "SaveData", bool cooldown = false,
                                       float frequency = 1.0f, bool hash = true) {
    auto save = std::make_unique<SaveSystemJson>(folder_, std::move(name), cooldown, frequency, hash);
    // The lambda reads now_ at each call, so assigning to now_ moves the time for saves already
    // made.
    save->SetClock({[this] { return now_; }, [] { return FixedLocalTime(); }});
    save->SetSettings(SaveSystemSettings{});
    return save;
  }
  std::unique_ptr<SaveSystemJson> Loaded(std::string name = "SaveData", bool cooldown = false,
                                         float frequency = 1.0f, bool hash = true) {
    auto save = Make(std::move(name), cooldown, frequency, hash);
    bool valid = false;
    save->InitSaveData(valid);
    return save;
  }
  std::string Read(const std::string& name = "SaveData") const { return test::ReadFile(temp_ / name); }
  nlohmann::json ReadJson(const std::string& name = "SaveData") const {
    return nlohmann::json::parse(Read(name));
  }

  test::TempFolder temp_;
  // Built from temp_, which must therefore be declared first.
  engine::DataFolder folder_{temp_.Path()};
  double now_ = 10.0;
  engine::LogCapture log_;
};

}  // namespace savetest
