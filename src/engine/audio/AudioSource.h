#pragma once
// engine::audio::AudioSource: plays one clip at a time from its object's position.
//
// Fields are read every frame, so a change shows on the next frame:
//   clip          what Play plays; replacing it while playing stops the old sound
//   volume        0..1 (clamped)
//   pitch         playback speed, ≥ 0 (negative reads as 0, where time stands still); a clip lasts
//                 Length() / pitch seconds of game time
//   loop          wraps at the clip's end instead of stopping
//   spatialBlend  0 = 2D (heard as if at the listener), 1 = 3D (positioned and attenuated);
//                 values between place the sound part way from the listener to the object.
//                 Only mono clips are positioned; stereo ones always play as 2D.
//   minDistance / maxDistance  3D attenuation: full volume up to minDistance, no further fall-off
//                 past maxDistance
//   playOnAwake   starts playing each time the source becomes enabled
//
// Timing belongs to the world's clock, not the device (see AudioDevice.h): IsPlaying() turns
// false in the first frame whose game time reaches the clip's end. The playhead, Time(), is in
// seconds of the clip.
//
// Play() starts from the playhead: 0 after Stop or a natural end, where SetTime put it, or where
// Pause left it. Calling it on a source that is already playing restarts from the beginning. A
// source without a clip, or not active and enabled, does not play. Disabling the source stops it.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine::audio {

class AudioDevice;

class AudioSource final : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return playing_ && paused_; }

  float Time() const { return static_cast<float>(time_); }
  // Moves the playhead, clamped to [0, clip length]; a playing source jumps there.
  void SetTime(float seconds);

  // ---- driven by AudioDevice ----
  void Advance(float gameDt);
  void Sync();
  void DropVoice() { voice_ = 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Finish();
  void PushParams();
  bool WantsVoicePaused() const;

  AudioDevice* device_ = nullptr;
  AudioClipPtr playingClip_;
  double time_ = 0.0;
  bool playing_ = false;
  bool paused_ = false;
  bool voicePaused_ = false;
  std::uint32_t voice_ = 0;
  std::uint32_t deviceIndex_ = UINT32_MAX;

  friend class AudioDevice;
};

}  // namespace engine::audio
