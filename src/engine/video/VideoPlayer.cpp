/*
 * Runs one video file against game time, with its pictures and sound. Play opens the clip and
 * shows its first picture; each Advance then adds the frame's time and asks EndDue whether to show
 * a picture, loop or finish. A failed Play leaves playing_ false and sets endPending_, which the
 * next Advance turns into the end event.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/video/VideoSound.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/video/VideoSystem.h"

namespace engine::video {

void VideoPlayer::OnEnable() {
  // Set before Play(), which asks system_ whether to decode frames.
  system_ = &GetWorld().Module<VideoSystem>();
  system_->Add(*this);
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  system_->Remove(*this);
}

void VideoPlayer::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("VideoPlayer on '{}': Play() on a disabled or inactive player does nothing; enable it first",
                 GetGameObject().Name());
    return;
  }
  if (playing_) return;
  // Fixed for this playback, so Advance and EndDue keep to the mode the file was opened in.
  decoding_ = system_->DecodesFrames();
  std::string error;
  if (const std::optional<ContentPath> file = ResolveClip(error);
      file && decoder_.Open(file->absolute.string(), decoding_, error)) {
    length_ = decoder_.Duration();
    time_ = 0.0;
    playing_ = true;
    endPending_ = false;
    if (decoding_) {
      decoder_.ShowFrameAt(0.0, frame_);
      PlaySound(file->absolute.string());
    }
    return;
  }
  Log::Error("VideoPlayer on '{}': cannot play \"{}\": {}", GetGameObject().Name(), clipPath, error);
  length_ = 0.0;
  endPending_ = true;
}

std::optional<ContentPath> VideoPlayer::ResolveClip(std::string& error) const {
  if (clipPath.empty()) {
    error = "no clip path is set";
    return std::nullopt;
  }
  // The path comes from content, so it may name only files inside the content folder.
  return GetWorld().Module<Assets>().Root().Resolve(clipPath, error);
}

void VideoPlayer::PlaySound(const std::string& path) {
  std::string error;
  sound_ = DecodeVideoSound(path, error);
  if (!sound_) {
    if (!error.empty())
      Log::Warning("VideoPlayer on '{}': \"{}\" plays without sound: {}", GetGameObject().Name(), clipPath,
                   error);
    return;
  }
  audio::AudioSource* source = GetGameObject().GetComponent<audio::AudioSource>();
  if (!source) source = &GetGameObject().AddComponent<audio::AudioSource>();
  // A source already on the object is taken over: its clip, loop and spatial blend are
  // overwritten.
  source->clip = sound_;
  source->loop = isLooping;
  source->spatialBlend = 0.0f;
  source->Play();
}

void VideoPlayer::StopSound() {
  if (!sound_) return;
  // Only a source that still holds this clip is stopped; one given another clip since then plays
  // on.
  if (auto* source = GetGameObject().GetComponent<audio::AudioSource>(); source && source->clip == sound_)
    source->Stop();
  sound_.reset();
}

void VideoPlayer::Stop() {
  StopSound();
  playing_ = false;
  endPending_ = false;
  time_ = 0.0;
  decoder_.Close();
  frame_.pixels.clear();
  frame_.width = frame_.height = 0;
  // The serial moves on rather than back to 0, so an uploader notices that the picture has gone.
  ++frame_.serial;
}

void VideoPlayer::Advance(float gameDt) {
  if (endPending_) {
    // Cleared before the listeners run, so a Play() among them that fails again can set it anew.
    endPending_ = false;
    FireEnd();
    return;
  }
  if (!playing_) return;
  time_ += gameDt;
  if (!EndDue()) {
    if (decoding_) decoder_.ShowFrameAt(time_, frame_);
    return;
  }
  if (isLooping) {
    // With length_ 4 and time_ 9 the new loop starts at 1, and the two ends passed fire one event.
    // A playback that ended before its duration restarts at 0.
    time_ = time_ >= length_ ? std::fmod(time_, length_) : 0.0;
    if (decoding_) {
      decoder_.Rewind();
      decoder_.ShowFrameAt(time_, frame_);
    }
  } else {
    time_ = length_;
    // Must be false before FireEnd, or a listener's Play() would return at once.
    playing_ = false;
    StopSound();
    // The last picture stays in frame_; the decoder (and with the last one FFmpeg itself) goes now
    // rather than with the player, so whatever loads after a video does not carry it. A playback of
    // the page's own keeps showing its last picture until the player stops.
    if (decoder_.Shown() == VideoDecoder::Presentation::Frames) decoder_.Close();
  }
  // Last, because a listener may destroy this player: no member may be touched after it.
  FireEnd();
}

bool VideoPlayer::EndDue() const {
  // Without decoding the clock alone decides. A 5 s video still Playing is ended at 6 s.
  switch (decoding_ ? decoder_.Shown() : VideoDecoder::Presentation::Frames) {
    case VideoDecoder::Presentation::Frames:
      return time_ >= length_;
    case VideoDecoder::Presentation::Playing:
      return time_ >= length_ + kLateEndSeconds;
    case VideoDecoder::Presentation::Ended:
      return true;
  }
  return true;
}

// A listener removed during the round is still called in it; one added waits for the next end.
void VideoPlayer::FireEnd() {
  // A copy: listeners may change the list; the handle tells whether one destroyed this player.
  const auto listeners = listeners_;
  const Handle self = GetHandle();
  for (const auto& [id, listener] : listeners) {
    if (!Object::Alive(self)) return;
    listener(*this);
  }
}

int VideoPlayer::AddEndListener(EndListener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void VideoPlayer::RemoveEndListener(int id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
      listeners_.end());
}

}  // namespace engine::video
