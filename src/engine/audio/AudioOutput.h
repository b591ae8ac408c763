#pragma once
// engine::audio::AudioOutput: where an AudioDevice sends its sound.
//   System    the platform's default output through OpenAL (the desktop game)
//   Null      an OpenAL device that mixes nothing (headless runs, tests, bots: the default)
//   WaveFile  an OpenAL device mixed in step with the frames, written to a 16-bit stereo WAV file
//             (tests that listen to what was played, recordings of a scripted run)
//   None      no OpenAL at all; sources keep their timing silently
// Headless outputs render on the main thread from the world's clock (OpenAL Soft's loopback
// device), so what they produce depends on the frames stepped and never on the machine's speed.
#include <string>

namespace engine::audio {

struct AudioOutput {
  enum class Kind { None, Null, WaveFile, System };

  Kind kind = Kind::Null;
  std::string path;  // WaveFile only

  static AudioOutput None() { return {Kind::None, {}}; }
  static AudioOutput Null() { return {Kind::Null, {}}; }
  static AudioOutput System() { return {Kind::System, {}}; }
  static AudioOutput WaveFile(std::string file) { return {Kind::WaveFile, std::move(file)}; }
};

}  // namespace engine::audio
