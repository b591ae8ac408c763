// The power-up ride and the feedback director.
//
// BM_PowerRideKnocks: heap allocations (global operator new) per frame while the character rides the
// board through 20 commuters standing in its path, 2 units apart, and knocks each away: seven
// collapse as ragdolls, seven vanish, six break into pieces. Frames are sorted by what happened in
// them: no knock, the first knock of a kind, a later knock of a kind. Bullet's own allocations go
// through its aligned allocator (malloc), which this counter does not see.
//
// BM_BareFire / BM_DirectorFire_*: one fire of a game signal with a do-nothing component subscribed,
// against the same fire answered by the FeedbackManager (haptic, sound, bundle as its table says).
// The phone's cooldown is running, so the haptics are the dropped requests of a burst; the sounds are
// empty clips (the pooled player comes straight back); the bundles' effects have no duration, so the
// cost is the director's dispatch through the facades, not the effects themselves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioDevice.h"
#include "engine/bridge/HapticActivityStandIn.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reactive/Timers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/signals/SignalBus.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "feedback/sounds/SoundPlayerInstaller.h"
#include "framework/signals/FareboltSignals.h"
#include "framework/signals/LevelSignals.h"
#include "framework/storage/StorageManager.h"
#include "game/GameTypes.h"
#include "gameplay/feedback/FeedbackManager.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/powerup/CloseCallSensor.h"
#include "gameplay/powerup/PlayerPowerSensor.h"
#include "gameplay/powerup/PlayerPowerup.h"
#include "gameplay/stack/ResourceDropDestroy.h"
#include "gameplay/stack/ResourceDropFracture.h"
#include "gameplay/stack/ResourceDropRagdoll.h"
#include "runner/resources/ResourceDrop.h"
#include "support/AllocationCounter.h"

namespace {

using Farebolt::Helper::FareboltSignals;
namespace fs = std::filesystem;

// Length of a World::Step frame here. Rider moves by a separate constant of 0.02 s per
// FixedUpdate, so frames and fixed steps don't line up one to one.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCommuters = 20;

// The process id keeps two runs of the benchmark from writing over each other's content. Within
// one process the same name gives the same folder, so each new Ride rewrites the same Pieces.json;
// create_directories accepts a folder that already exists.
fs::path ScratchFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("farebolt-bench-" + std::to_string(::getpid())) / name;
  fs::create_directories(dir);
  return dir;
}

// Both rigs and the bare-fire benchmark share this list, so they fire over an equally filled bus.
// Call it before a component or the storage manager is given the bus, and add a line here for each
// further signal that the components under test use.
void DeclareGameSignals(engine::signals::SignalBus& bus) {
  using P = engine::signals::SubscriberPolicy;
  bus.DeclareSignal<Qorvex::LevelFailSignal>();
  bus.DeclareSignal<Qorvex::LevelCompleteSignal>();
  bus.DeclareSignal<Qorvex::GamePopupSignal>(P::Optional);
  bus.DeclareSignal<Qorvex::ScoreUpdateSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::PowerupProgressSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::PowerupStartSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::PowerupEndSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::GloveMoveSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::GlovePunchSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::GloveCollectSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::PlayerMoveStartSignal>(P::Optional);
  bus.DeclareSignal<FareboltSignals::PlayerMoveStopSignal>(P::Optional);
}

// Rides along +z at the power-up's 10 units a second, before each physics step.
class Rider : public engine::Behaviour {
 public:
  // 10 units/s times 0.02 s gives 0.2 units per call. The 0.02 is written out, not read from the
  // world's clock, so with another fixed step the rider would no longer travel at 10 units a
  // second.
  void FixedUpdate() override { GetTransform().Translate({0.0f, 0.0f, 10.0f * 0.02f}, true); }
};

// kKinds must stay last: it is the number of kinds and sizes the name table and every per-kind
// array. A new kind also needs a name in the same position and a case in BuildCommuter.
enum Kind { kRagdoll, kDestroy, kFracture, kKinds };
const char* const kKindNames[kKinds] = {"ragdoll", "vanish", "fracture"};

// One complete ride: a world with the rider and its row of commuters, and a count of knocks per
// kind that the benchmark reads between frames. The commuters' handlers capture this object's
// address, so it must not be copied or moved once built; the benchmark keeps it behind a
// unique_ptr.
class Ride {
 public:
  Ride() {
    auto& assets = world.Module<engine::Assets>();
    assets.Root().SetFolder(folder);
    // The template below names its components by type, so the types are registered before it is
    // loaded.
    Farebolt::RegisterGameTypes(assets.Types());
    // The stream is a temporary: it is destroyed, and the file flushed and closed, at the end of
    // this statement, so the Load that follows reads the whole text.
    std::ofstream(folder / "Pieces.json") << R"({"name": "Pieces", "children": [
      {"name": "A", "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}]},
      {"name": "B", "components": [{"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}]}]})";
    pieces = assets.Load<engine::Template>("Pieces");
    DeclareGameSignals(bus);
    storage.Construct(bus, prefs);
    BuildRider();
    for (int i = 0; i < kCommuters; ++i) BuildCommuter(i);
  }

  // The player is created dormant so that the sensor, storage and bus pointers are all in place
  // before Awaken lets the components run. The sensor child is switched off here, and the
  // benchmark calls StartPowerup only after its warm-up frames.
  void BuildRider() {
    engine::GameObject& player = world.CreateObject("Player", {.dormant = true});
    player.AddComponent<engine::CapsuleCollider>().radius = 0.3f;
    player.AddComponent<engine::Rigidbody>().isKinematic = true;
    player.AddComponent<Rider>();
    engine::GameObject& sensor = world.CreateObject("Power", {.parent = &player.GetTransform()});
    auto& sphere = sensor.AddComponent<engine::SphereCollider>();
    sphere.radius = 1.2f;
    sphere.isTrigger = true;
    auto& power = sensor.AddComponent<Farebolt::Helper::PlayerPowerSensor>();
    power._storageManager = &storage;
    power._signalBus = &bus;
    sensor.SetActive(false);
    powerup = &player.AddComponent<Farebolt::Player::PlayerPowerup>();
    powerup->powerSensor = &power;
    powerup->_signalBus = &bus;
    world.Awaken(player);
  }

  // The kind follows from i % 3 and the position from 3 + 2i: commuter 0 is a ragdoll at z = 3, 1
  // vanishes at z = 5, 2 fractures at z = 7, and the last, 19, vanishes at z = 41. Commuters of
  // one kind therefore stand 6 units apart, about 0.6 s of riding.
  void BuildCommuter(int i) {
    const Kind kind = i % 3 == 0 ? kRagdoll : (i % 3 == 1 ? kDestroy : kFracture);
    engine::GameObject& c = world.CreateObject("Commuter", {.dormant = true});
    c.GetTransform().SetPosition({0.0f, 0.0f, 3.0f + 2.0f * static_cast<float>(i)});
    c.SetTag("Obstacle");
    c.AddComponent<engine::CapsuleCollider>().radius = 0.3f;
    auto& drop = c.AddComponent<Qorvex::Runner::ResourceDrop>();
    // This count is the benchmark's only sign that a knock happened, and in which frame. The kind
    // is captured by value because it is a local of this call.
    drop.onSatisfied.Add([this, kind] { knocked[kind]++; });
    if (kind == kRagdoll) {
      // Only the ragdoll reaction needs a second object: a child one unit up that carries the
      // renderer and the ragdoll, both handed to the reaction before the commuter is awakened.
      engine::GameObject& body = world.CreateObject("Body", {.parent = &c.GetTransform()});
      body.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      auto& renderer = body.AddComponent<engine::render::MeshRenderer>();
      auto& part = body.AddComponent<engine::BoxCollider>();
      part.isTrigger = true;
      body.AddComponent<engine::Rigidbody>().isKinematic = true;
      auto& ragdoll = body.AddComponent<Qorvex::PlayerRagdoll>();
      auto& reaction = c.AddComponent<Farebolt::Helper::ResourceDropRagdoll>();
      reaction._renderer = &renderer;
      reaction.ragdoll = &ragdoll;
    } else if (kind == kDestroy) {
      c.AddComponent<Farebolt::Helper::ResourceDropDestroy>();
    } else {
      c.AddComponent<Farebolt::Helper::ResourceDropFracture>().fracturedObject = pieces;
    }
    world.Awaken(c);
  }

  // Members are destroyed in reverse order, so the order here matters: the world, whose components
  // keep raw pointers to the bus, goes before the bus and the preferences. The folder comes first
  // because the constructor writes to it.
  fs::path folder = ScratchFolder("ride");
  engine::Preferences prefs;
  engine::signals::SignalBus bus;
  engine::World world;
  Qorvex::StorageManager storage;
  std::shared_ptr<const engine::Template> pieces;
  Farebolt::Player::PlayerPowerup* powerup = nullptr;
  std::array<int, kKinds> knocked{};
};

// Each iteration builds a fresh ride, since a commuter can't be relied on to stand again after its
// knock. Every frame gets its own allocation count, which is then filed by comparing the knock
// counts before and after the step. Building, warm-up and teardown are kept out of the timing.
void BM_PowerRideKnocks(benchmark::State& state) {
  // Sums over all iterations: frames and allocations by what happened in the frame.
  double quietFrames = 0, quietAllocs = 0, maxQuiet = 0;
  std::array<double, kKinds> firstAllocs{}, repeatFrames{}, repeatAllocs{}, maxRepeat{};
  int rides = 0, knocks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto ride = std::make_unique<Ride>();
    // The rider already moves in these frames: 10/60 s at 10 units a second is about 1.7 units,
    // still short of the first commuter at z = 3.
    for (int i = 0; i < 10; ++i) ride->world.Step(kFrame);  // starts run, physics built
    ride->powerup->StartPowerup();
    state.ResumeTiming();
    // Five seconds, about 300 frames, carry the rider some 50 units, past the last commuter at z =
    // 41. More commuters or wider gaps need a longer ride.
    const int frames = static_cast<int>(5.0f / kFrame);
    for (int f = 0; f < frames; ++f) {
      const std::array<int, kKinds> before = ride->knocked;
      // Opened just before the step and read just after it, so the sorting below adds nothing to
      // the count.
      bench::AllocationScope scope;
      ride->world.Step(kFrame);
      const double allocs = static_cast<double>(scope.Count());
      bool any = false;
      for (int k = 0; k < kKinds; ++k) {
        if (ride->knocked[k] == before[k]) continue;
        any = true;
        // The count before the step decides: ragdolls going from 0 to 1 make this a first knock,
        // from 1 to 2 a later one. The whole frame's allocations are charged to each kind that
        // changed, so a frame with knocks of two kinds is counted under both, and two knocks of
        // one kind count as one frame.
        if (before[k] == 0) {
          firstAllocs[k] += allocs;
        } else {
          repeatFrames[k] += 1;
          repeatAllocs[k] += allocs;
          maxRepeat[k] = std::max(maxRepeat[k], allocs);
        }
      }
      if (!any) {
        quietFrames += 1;
        quietAllocs += allocs;
        maxQuiet = std::max(maxQuiet, allocs);
      }
    }
    state.PauseTiming();
    for (int k = 0; k < kKinds; ++k) knocks += ride->knocked[k];
    ++rides;
    ride.reset();
    state.ResumeTiming();
  }
  // Reads 20 when every commuter reports one knock. Check it first: with a lower figure the
  // averages below rest on fewer knocks.
  state.counters["knocks_per_ride"] = static_cast<double>(knocks) / rides;
  state.counters["allocs_per_quiet_frame"] = quietFrames > 0 ? quietAllocs / quietFrames : 0.0;
  state.counters["max_allocs_quiet_frame"] = maxQuiet;
  for (int k = 0; k < kKinds; ++k) {
    const std::string name = kKindNames[k];
    // A ride adds at most one first-knock frame per kind, so dividing by rides gives the average
    // cost of that frame, provided each ride knocked the kind at least once.
    state.counters["allocs_first_" + name] = firstAllocs[k] / rides;
    state.counters["allocs_per_later_" + name] =
        repeatFrames[k] > 0 ? repeatAllocs[k] / repeatFrames[k] : 0.0;
    state.counters["max_allocs_later_" + name] = maxRepeat[k];
  }
}
BENCHMARK(BM_PowerRideKnocks)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the director against a bare fire ----

class Idle : public engine::Component {
 public:
  // The least a subscriber can do while still leaving a result that the benchmark can hand to
  // DoNotOptimize.
  void Heard() { ++heard; }
  long heard = 0;
};

class DirectorRig {
 public:
  DirectorRig() {
    bridge.Register(std::string(engine::bridge::HapticActivityStandIn::kClassName),
                    std::make_shared<engine::bridge::HapticActivityStandIn>(nullptr, true));
    auto& assets = world.Module<engine::Assets>();
    assets.Root().SetFolder(folder);
    Farebolt::RegisterGameTypes(assets.Types());
    world.Module<engine::audio::AudioDevice>().Open(engine::audio::AudioOutput::None());
    std::ofstream(folder / "Speaker.json") << R"({"name": "Speaker", "components": [
      {"type": "AudioSource", "id": "s"}, {"type": "SoundPlayer", "source": "s"}]})";
    DeclareGameSignals(bus);
    haptics = Qorvex::HapticsManager::ForSaveData(world.Module<engine::reactive::Timers>(),
                                                  engine::DataFolder(folder / "data"));
    Qorvex::SoundPlayerInstaller installer;
    installer.soundPlayerTemplate = assets.Load<engine::Template>("Speaker");
    sounds = &world.CreateObject("Sounds").AddComponent<Qorvex::Sounds::SoundManager>();
    // The installer needs its template set before Install, and the sound manager is injected only
    // after the container has been filled and started.
    container.Install(installer);
    container.Start();
    container.Inject(*sounds);

    auto quiet = std::make_shared<engine::effects::FeedbackBundle>();
    quiet->cameraShakes.push_back({0.2f, 0.0f, 25.0f});  // no duration: played, but nothing runs
    quiet->flashes.push_back({engine::Color(1.0f, 1.0f, 1.0f, 0.5f), 0.0f});
    auto silent = engine::audio::AudioClip::FromSamples("silent", 8000, 1, std::vector<float>{});

    engine::GameObject& go = world.CreateObject("Director", {.dormant = true});
    auto& d = go.AddComponent<Qorvex::FeedbackManager>();
    d._signalBus = &bus;
    d._hapticsManager = haptics.get();
    d._soundManager = sounds;
    // All bundle fields share one object, and all sound fields one clip, so the director
    // benchmarks differ by which facades a signal reaches and not by the content played.
    d.glovePunchFb = d.powerFb = d.winFb = d.loseFb = quiet;
    d.glovePunchSound = d.gloveCollectSound = d.powerSpawnSound = d.powerDespawnSound = silent;
    world.Awaken(go);
    world.Step(kFrame);
    bus.Fire<FareboltSignals::PlayerMoveStartSignal>();  // the vibration whose cooldown the rest meet
  }

  fs::path folder = ScratchFolder("director");
  // The scope refers to the bridge, and the container to the world, so each must be declared after
  // what it uses. The rig also owns the haptics manager, because the director is given only a raw
  // pointer to it.
  engine::bridge::JavaBridge bridge;
  engine::bridge::JavaBridgeScope scope{bridge};
  engine::signals::SignalBus bus;
  engine::World world;
  engine::di::Container container{world};
  std::shared_ptr<Qorvex::HapticsManager> haptics;
  Qorvex::Sounds::SoundManager* sounds = nullptr;
};

// Shared by the bare and the director benchmarks, so their times can be subtracted. The warming
// fire comes before the allocation scope and stays out of the result; ClobberMemory makes the
// compiler treat memory as read after each fire, so the subscribers' writes are not dropped.
template <class Record>
void Fire(benchmark::State& state, engine::signals::SignalBus& bus, const Record& record) {
  bus.Fire(record);  // warm: pools and lists at size
  bench::AllocationScope allocations;
  for (auto _ : state) {
    bus.Fire(record);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_fire"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations());
}

// The baseline: the same signal as BM_DirectorFire_MoveStart with one trivial subscriber, so the
// difference between the two is what the director adds to a fire.
void BM_BareFire(benchmark::State& state) {
  engine::World world;
  engine::signals::SignalBus bus;
  DeclareGameSignals(bus);
  engine::GameObject& go = world.CreateObject("Idle");
  auto& idle = go.AddComponent<Idle>();
  bus.Subscribe<FareboltSignals::PlayerMoveStartSignal, &Idle::Heard>(&idle);
  Fire(state, bus, FareboltSignals::PlayerMoveStartSignal{});
  benchmark::DoNotOptimize(idle.heard);
}
BENCHMARK(BM_BareFire);

void BM_DirectorFire_MoveStart(benchmark::State& state) {  // haptic
  // The rig is built before Fire starts its timed loop, so its set-up is not part of the time per
  // fire.
  DirectorRig rig;
  Fire(state, rig.bus, FareboltSignals::PlayerMoveStartSignal{});
}
BENCHMARK(BM_DirectorFire_MoveStart);

void BM_DirectorFire_GloveCollect(benchmark::State& state) {  // haptic and sound
  DirectorRig rig;
  Fire(state, rig.bus, FareboltSignals::GloveCollectSignal{});
}
BENCHMARK(BM_DirectorFire_GloveCollect);

void BM_DirectorFire_GlovePunch(benchmark::State& state) {  // haptic, sound and bundle
  DirectorRig rig;
  Fire(state, rig.bus, FareboltSignals::GlovePunchSignal{.HitPosition = {0.0f, 0.0f, 4.0f}});
}
BENCHMARK(BM_DirectorFire_GlovePunch);

}  // namespace

BENCHMARK_MAIN();
