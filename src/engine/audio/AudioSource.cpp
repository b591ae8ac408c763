/*
 * Keeps each sound's playhead in game time and makes the device's voice follow it. Play sets the
 * playhead and starts a voice, Advance moves it by the frame's game time and ends or wraps the
 * clip, and Sync then pushes position, gain and pitch to the voice. The playhead never depends on
 * holding a voice: with voice_ at 0 the source still ends on time, only silently.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {
// A real-time device further than this from the world's playhead is seeked back into step. Small
// enough to keep pooled one-shots honest, large enough not to seek on every frame's jitter.
constexpr double kDriftTolerance = 0.1;

float ClipLength(const AudioClipPtr& clip) { return clip ? clip->Length() : 0.0f; }
}  // namespace

void AudioSource::OnEnable() {
  device_ = &GetWorld().Module<AudioDevice>();
  device_->Add(*this);
  if (playOnAwake) Play();
}

// Stop comes first, while voice_ still names the voice it has to silence; zeroing voice_ makes the
// next Play acquire a new one.
void AudioSource::OnDisable() {
  Stop();
  device_->ReleaseVoice(voice_);
  voice_ = 0;
  device_->Remove(*this);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '{}': Play() on a disabled or inactive source does nothing; enable it first",
                 GetGameObject().Name());
    return;
  }
  if (!clip) {
    Stop();
    return;
  }
  // A paused source is not playing here, so it resumes: paused at 1.5 s it goes on from 1.5, while
  // a playing one restarts at 0.
  if (IsPlaying()) time_ = 0.0;
  // The clip may have been swapped for a shorter one: a playhead at 3 s in a 2 s clip becomes 2 s.
  time_ = std::min<double>(time_, clip->Length());
  playingClip_ = clip;
  playing_ = true;
  paused_ = false;
  if (voice_ == 0) voice_ = device_->AcquireVoice();
  voicePaused_ = false;
  PushParams();
  device_->StartVoice(voice_, clip, static_cast<float>(time_));
  device_->NotePlay(*this, *clip);
  if (WantsVoicePaused()) {
    device_->PauseVoice(voice_, true);
    voicePaused_ = true;
  }
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  // device_ is null until the first OnEnable.
  if (device_) device_->StopVoice(voice_);
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  paused_ = true;
  device_->PauseVoice(voice_, true);
  voicePaused_ = true;
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  paused_ = false;
  // Sync decides whether the voice resumes, since a zero pitch or time scale may still hold it.
  Sync();
}

void AudioSource::SetTime(float seconds) {
  time_ = std::clamp<double>(seconds, 0.0, ClipLength(clip));
  if (playing_ && device_) device_->SeekVoice(voice_, static_cast<float>(time_));
}

void AudioSource::Advance(float gameDt) {
  if (!IsPlaying()) return;
  if (clip != playingClip_) {
    Stop();
    return;
  }
  time_ += static_cast<double>(gameDt) * std::max(pitch, 0.0f);
  const double length = playingClip_->Length();
  if (time_ < length) return;
  // A 2 s loop at 1.9 s with pitch 2 and a 0.1 s frame reaches 2.1 and wraps to 0.1. An empty clip
  // finishes even when looping, as fmod by zero gives NaN.
  if (loop && length > 0.0)
    time_ = std::fmod(time_, length);
  else
    Finish();
}

void AudioSource::Finish() {
  playing_ = false;
  time_ = 0.0;
  device_->StopVoice(voice_);
}

bool AudioSource::WantsVoicePaused() const {
  return paused_ || pitch <= 0.0f || GetWorld().GetTime().TimeScale() <= 0.0f;
}

void AudioSource::PushParams() {
  const Vector3 ear = device_->ListenerPosition();
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  AudioDevice::VoiceParams params;
  params.position = ear + blend * (GetTransform().Position() - ear);
  params.gain = std::clamp(volume, 0.0f, 1.0f);
  // The floor keeps the voice's pitch above 0 as VoiceParams requires; a real standstill is done
  // by pausing the voice.
  params.pitch = std::max(pitch * GetWorld().GetTime().TimeScale(), 1e-3f);
  params.loop = loop;
  params.minDistance = std::max(minDistance, 0.0f);
  params.maxDistance = std::max(maxDistance, params.minDistance);
  device_->UpdateVoice(voice_, params);
}

void AudioSource::Sync() {
  if (voice_ == 0 || !playing_) return;
  PushParams();
  const bool wantPaused = WantsVoicePaused();
  if (wantPaused != voicePaused_) {
    device_->PauseVoice(voice_, wantPaused);
    voicePaused_ = wantPaused;
  }
  if (!wantPaused && device_->IsRealTime() &&
      std::abs(device_->VoiceOffset(voice_) - time_) > kDriftTolerance)
    device_->SeekVoice(voice_, static_cast<float>(time_));
}

}  // namespace engine::audio
