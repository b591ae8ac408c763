#pragma once
// PowerScene: the harness of the close-call, power-up and stack tests. A world stepped in physics
// steps of 0.02 s with every area's types registered, a content folder of its own, a signal bus with
// the records these parts fire, a StorageManager over a preferences store (in memory, or a file so a
// test can "restart" over it), and a log of what was fired, in order:
//   "progress 0.333", "start 5.000", "end", "popup +10 @(x,y,z)", "collect", "move",
//   "punch @(x,y,z)", "fail".
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/Preferences.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "game/GameTypes.h"
#include "gameplay/stack/ScorePopup.h"
#include "runner/resources/ResourceDrop.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace playtest {

inline std::string Format(const char* format, float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  return buffer;
}
inline std::string At(const engine::Vector3& p) {
  return "@(" + Format("%.2f", p.x) + "," + Format("%.2f", p.y) + "," + Format("%.2f", p.z) + ")";
}

class PowerScene {
 public:
  using Signals = Farebolt::Helper::FareboltSignals;

  explicit PowerScene(std::filesystem::path preferencesFile = {})
      : prefs(preferencesFile.empty() ? engine::Preferences() : engine::Preferences(preferencesFile)) {
    std::filesystem::create_directories(content_);
    Assets().Root().SetFolder(content_);
    Farebolt::RegisterGameTypes(Assets().Types());
    Declare();
    storage.Construct(bus, prefs);
    Record();
  }

  engine::World& World() { return t.World(); }
  engine::Assets& Assets() { return World().Module<engine::Assets>(); }

  std::shared_ptr<const engine::Template> Template(const std::string& relative, const std::string& json) {
    std::filesystem::create_directories((content_ / relative).parent_path());
    test::WriteFile(content_ / (relative + ".json"), json);
    return Assets().Load<engine::Template>(relative);
  }

  engine::GameObject& Object(const std::string& name, const engine::Vector3& at = {},
                             engine::Transform* parent = nullptr, bool dormant = false) {
    engine::GameObject& go = World().CreateObject(name, {.parent = parent, .dormant = dormant});
    go.GetTransform().SetPosition(at);
    return go;
  }
  // A commuter: a box collider tagged "Obstacle" with a ResourceDrop of `resource` (none when
  // `withDrop` is false).
  engine::GameObject& Commuter(const std::string& name, const engine::Vector3& at, bool withDrop = true,
                               const char* tag = "Obstacle") {
    engine::GameObject& go = Object(name, at);
    go.SetTag(tag);
    go.AddComponent<engine::BoxCollider>();
    if (withDrop) {
      auto& drop = go.AddComponent<Qorvex::Runner::ResourceDrop>();
      drop.resourceData = glove;
      drop.maxDrop = 1.0f;
    }
    return go;
  }

  std::shared_ptr<Qorvex::Runner::ResourceData> glove = std::make_shared<Qorvex::Runner::ResourceData>();
  test::TempFolder folder;
  engine::Preferences prefs;
  engine::signals::SignalBus bus;  // outlives the world's objects, as a scene's bus does
  test::TestWorld t{0.02f};
  Qorvex::StorageManager storage;
  std::vector<std::string> log;

 private:
  void Declare() {
    using P = engine::signals::SubscriberPolicy;
    bus.DeclareSignal<Qorvex::LevelFailSignal>();
    bus.DeclareSignal<Qorvex::GamePopupSignal>(P::Optional);
    bus.DeclareSignal<Qorvex::ScoreUpdateSignal>(P::Optional);
    bus.DeclareSignal<Qorvex::EntityUpdateSignal>(P::Optional);
    bus.DeclareSignal<Signals::PowerupProgressSignal>(P::Optional);
    bus.DeclareSignal<Signals::PowerupStartSignal>(P::Optional);
    bus.DeclareSignal<Signals::PowerupEndSignal>(P::Optional);
    bus.DeclareSignal<Signals::GloveMoveSignal>(P::Optional);
    bus.DeclareSignal<Signals::GlovePunchSignal>(P::Optional);
    bus.DeclareSignal<Signals::GloveCollectSignal>(P::Optional);
  }
  void Record() {
    connections_.push_back(
        bus.Connect<Signals::PowerupProgressSignal>([this](const Signals::PowerupProgressSignal& s) {
          log.push_back(Format("progress %.3f", s.Progress));
        }));
    connections_.push_back(bus.Connect<Signals::PowerupStartSignal>(
        [this](const Signals::PowerupStartSignal& s) { log.push_back(Format("start %.3f", s.Duration)); }));
    connections_.push_back(bus.Connect<Signals::PowerupEndSignal>([this] { log.push_back("end"); }));
    connections_.push_back(bus.Connect<Qorvex::GamePopupSignal>([this](const Qorvex::GamePopupSignal& s) {
      const bool white = s.TextColor == engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
      log.push_back("popup " + s.Message + " " + At(s.WorldPosition) + (white ? "" : " not white"));
    }));
    connections_.push_back(bus.Connect<Signals::GloveCollectSignal>([this] { log.push_back("collect"); }));
    connections_.push_back(bus.Connect<Signals::GloveMoveSignal>([this] { log.push_back("move"); }));
    connections_.push_back(bus.Connect<Signals::GlovePunchSignal>(
        [this](const Signals::GlovePunchSignal& s) { log.push_back("punch " + At(s.HitPosition)); }));
    connections_.push_back(bus.Connect<Qorvex::LevelFailSignal>([this] { log.push_back("fail"); }));
  }

  std::filesystem::path content_ = folder / "content";
  std::vector<engine::signals::SignalConnection> connections_;
};

}  // namespace playtest
