// One-shot sounds the way the game plays them: 20 pooled sources, one replayed every frame (a
// footstep pattern) so that every source is playing, one frame per iteration (World::Step).
// Compares the outputs: no device, the Null device (OpenAL calls, no mixing) and the wave file
// (mixing 1/60 s of stereo every frame). Reports heap allocations per steady-state frame (must be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;
using namespace engine::audio;

constexpr int kSources = 20;

AudioClipPtr Step() {
  std::vector<std::int16_t> samples(44100 / 3);  // 0.33 s: longer than 20 frames, so all overlap
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.05));
  return AudioClip::FromSamples("step", 44100, 1, std::move(samples));
}

void RunSounds(benchmark::State& state, const AudioOutput& output) {
  Log::SetConsoleEnabled(false);
  World world;
  world.Module<AudioDevice>().Open(output);
  world.CreateObject("Ear").AddComponent<AudioListener>();
  const AudioClipPtr clip = Step();
  std::vector<AudioSource*> pool;
  for (int i = 0; i < kSources; ++i) {
    auto& source = world.CreateObject("Player").AddComponent<AudioSource>();
    source.clip = clip;
    source.spatialBlend = 1.0f;
    source.GetTransform().SetPosition({static_cast<float>(i % 5), 0.0f, static_cast<float>(i)});
    pool.push_back(&source);
  }
  std::int64_t frame = 0;
  auto stepFrame = [&] {
    AudioSource& next = *pool[static_cast<std::size_t>(frame++ % kSources)];
    next.SetTime(0.0f);
    next.Play();
    world.Step(1.0f / 60.0f);
  };
  for (int i = 0; i < 2 * kSources; ++i) stepFrame();  // warm up: voices made, buffers uploaded

  const bench::AllocationScope allocations;
  const std::int64_t first = frame;
  for (auto _ : state) stepFrame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frame - first));
  state.counters["playing"] = static_cast<double>(
      std::count_if(pool.begin(), pool.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

void BM_SoundsNoDevice(benchmark::State& state) { RunSounds(state, AudioOutput::None()); }
void BM_SoundsNullDevice(benchmark::State& state) { RunSounds(state, AudioOutput::Null()); }
void BM_SoundsWaveFile(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() / "farebolt-bench-audio.wav";
  RunSounds(state, AudioOutput::WaveFile(path.string()));
  std::filesystem::remove(path);
}

BENCHMARK(BM_SoundsNoDevice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundsNullDevice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoundsWaveFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
