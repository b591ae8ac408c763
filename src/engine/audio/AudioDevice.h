#pragma once
// engine::audio::AudioDevice: the sound output of one World (a WorldModule) and the clock that
// drives its sources.
//
// Why per world: a World is the whole running game (every scene lives in it), so one device per
// world is one device per game, and a test's world gets a device of its own that closes with it.
// OpenAL has one current context per process; the device makes its own current before each call,
// so several worlds may coexist.
//
// Choosing the output: the front-end calls Open before the first scene loads (System in a window,
// Null headless, WaveFile for --audio-out); tests may open any. Otherwise the first sound opens the
// Null output. Open runs once, before the first sound; a second call throws std::logic_error. A
// System output without a sound device falls back to Null with one warning; any other output that
// cannot be opened logs one line and the world carries on without a device.
//
// No hitch: every clip content names is prepared as it loads (Prepare, called by the clip loader),
// so its OpenAL buffer is made while the scene loads, or when the output opens for clips loaded
// before it. The first play of a sound then only starts a voice.
//
// Timing: the world's clock decides. At the start of each frame (Input phase) every playing source
// advances by the frame's game time × its pitch, and a non-looping one that reaches its clip's end
// stops there. The device follows: its voices play at pitch × time scale (paused at time scale 0),
// a real-time device is seeked back into step when it drifts, and a wave file is mixed for exactly
// the frame's duration. Positions, volumes and the listener reach the device in the Render phase,
// after LateUpdate has placed everything.
//
// Sources and listeners register themselves while they are enabled; the voice calls below are
// theirs. A voice is an OpenAL source; voice 0 means "none" (no device, or none left) and every
// voice call accepts it and does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"

namespace engine::audio {

class AudioListener;
class AudioSource;

class AudioDevice final : public WorldModule {
 public:
  // Sample rate of the headless outputs (and so of the wave file).
  static constexpr int kMixRate = 44100;

  explicit AudioDevice(World& world);
  ~AudioDevice() override;

  void Open(const AudioOutput& output);
  // Opens the default output (Null) unless one was chosen already: a front-end about to load a scene
  // calls it, so that the first sound never opens the device inside a frame.
  void OpenDefault() { EnsureOpen(); }
  // Stops every voice, frees the device and finishes the wave file. The world's sources go on
  // silently with the same timing; the device does not open again.
  void Close();
  bool HasDevice() const;
  // Holds (true) or resumes every voice of a real-time output at once: the desktop front-end
  // calls it when the window loses and regains focus. Without a device, or on an OpenAL that
  // cannot pause a device, it does nothing.
  void SetDevicePaused(bool paused);
  // The output in use: what Open was given, Null once a sound opened it by default or after a
  // System output found no device.
  const AudioOutput& Output() const { return output_; }

  // Makes the clip's buffer on the device now, or when the output opens (then the device keeps the
  // clip until then). Idempotent; nothing without a device.
  void Prepare(const AudioClipPtr& clip);
  // Clips with a buffer on the device (diagnostics, tests).
  std::size_t PreparedClips() const;
  // Outputs mixed from the world's clock (the wave file) go on mixing past the last frame until no
  // voice that does not loop is playing, at most `maxSeconds`: the file ends with its sounds whole.
  // Other outputs ignore it.
  void MixTail(float maxSeconds);
  // Ends the wave file now (the device goes on, mixing nothing more): a front-end calls it at the
  // end of a run, after MixTail, so that OutputFailure() is final. Close() does it too.
  void FinishWaveFile();
  // Why the wave file could not be written whole (it could not be made, a write or its finishing
  // failed: a full disk), naming it; empty while all is well.
  const std::string& OutputFailure() const;

  // Told of every Play() that starts a clip, as it starts (an events log lists what was heard when).
  // One tap at a time; an empty one removes it. Costs one branch per play when none is set.
  using PlayTap = std::function<void(const AudioSource&, const AudioClip&)>;
  void SetPlayTap(PlayTap tap) { playTap_ = std::move(tap); }
  void NotePlay(const AudioSource& source, const AudioClip& clip) const {
    if (playTap_) playTap_(source, clip);
  }

  // The listener in use: the first enabled one, or none (then the ear sits at the origin).
  AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
  Vector3 ListenerPosition() const { return listenerPosition_; }

  // ---- registration (AudioSource, AudioListener) ----
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Add(AudioListener& listener) { listeners_.push_back(&listener); }
  void Remove(AudioListener& listener);

  // ---- voices (AudioSource) ----
  struct VoiceParams {
    Vector3 position{};  // world space
    float gain = 1.0f;
    float pitch = 1.0f;  // > 0
    bool loop = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
  };
  std::uint32_t AcquireVoice();
  void ReleaseVoice(std::uint32_t voice);
  void UpdateVoice(std::uint32_t voice, const VoiceParams& params);
  void StartVoice(std::uint32_t voice, const AudioClipPtr& clip, float offset);
  void StopVoice(std::uint32_t voice);
  void PauseVoice(std::uint32_t voice, bool paused);
  void SeekVoice(std::uint32_t voice, float offset);
  // Where the device is in the voice's clip, in seconds.
  float VoiceOffset(std::uint32_t voice) const;
  // True when the device plays on its own clock and may drift from the world's.
  bool IsRealTime() const { return output_.kind == AudioOutput::Kind::System && HasDevice(); }
  // OpenAL sources held by the world's sources (diagnostics, tests).
  std::size_t ActiveVoices() const { return activeVoices_; }

 private:
  struct Backend;  // OpenAL and libsndfile state, only in the .cpp

  void EnsureOpen();
  bool OpenSystem(Backend& backend);
  bool OpenLoopback(Backend& backend);
  bool AnyOneShotPlaying() const;
  void BeginFrame();
  void SyncFrame();

  World& world_;
  AudioOutput output_;
  std::string outputFailure_;  // kept once the device is closed
  bool openAttempted_ = false;
  std::unique_ptr<Backend> backend_;
  std::vector<AudioSource*> sources_;  // each removes itself in OnDisable, before it is destroyed
  std::vector<AudioListener*> listeners_;
  Vector3 listenerPosition_{};
  std::size_t activeVoices_ = 0;
  std::vector<AudioClipPtr> pending_;  // prepared before the output was chosen
  PlayTap playTap_;
  World::PhaseHookId beginHook_ = 0;
  World::PhaseHookId syncHook_ = 0;
};

}  // namespace engine::audio
