#pragma once
// engine::video::VideoPlayer: plays one video file against the world's game time.
//
//   clipPath     the file (any container and codec FFmpeg reads), a content path: resolved in the
//                world's content folder (Assets::Root) when Play() opens it; an absolute path or
//                one whose ".." leaves the folder is refused like an unplayable file; the
//                extension is part of the path ("video/splash.mp4")
//   isLooping    at the end, start over (the end event fires at every loop) instead of stopping
//   playOnAwake  starts playing each time the player becomes enabled
//
// Play() opens the file. Headless (VideoSystem decodes no frames) only its duration is read;
// with decoding on, Frame() holds the picture due at the current time, updated each frame, and
// the file's sound track (if any) plays through an AudioSource on the object (added when missing;
// 2D, looping with the video, stopped with it). The
// video ends once its duration of game time has passed since Play: IsPlaying() turns false and
// the end listeners run, in the order they were added, with this player; Frame() keeps the last
// picture while the decoder is closed at once (FFmpeg is unloaded with the last one), so what loads
// after a splash does not share the process with it. Where the pictures are a
// playback of their own (the browser's <video> element) the video ends when that playback ends or
// fails, and at the latest kLateEndSeconds after its duration, so a stalled element never holds
// the game up.
//
// A file that cannot be played (missing, broken, no video stream, no known duration, no path, a
// refused path) is logged with its path; the player does not play and reports its end on the next
// frame, so a boot waiting for the end never hangs. Stop() ends playback without an end event; so does
// disabling the player. Play() on a playing player changes nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentPath.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoFrame.h"

namespace engine::video {

class VideoSystem;

class VideoPlayer final : public Component {
 public:
  using EndListener = std::function<void(VideoPlayer&)>;
  // How long past its duration a video shown by a playback of its own may run late (a page that
  // started it late, or decodes slowly) before it ends anyway.
  static constexpr double kLateEndSeconds = 1.0;

  std::string clipPath;
  bool isLooping = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds since Play (within the current loop); the file's duration once known, else 0.
  double Time() const { return time_; }
  double Length() const { return length_; }
  const VideoFrame& Frame() const { return frame_; }

  // Returns an id for RemoveEndListener. Listeners may add, remove, stop, replay or destroy.
  int AddEndListener(EndListener listener);
  void RemoveEndListener(int id);

  // Driven by VideoSystem once a frame.
  void Advance(float gameDt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FireEnd();
  bool EndDue() const;
  // With frames decoded (the desktop), the file's sound track plays through an AudioSource on the
  // player's object (added when there is none), 2D, looping with the video.
  void PlaySound(const std::string& path);
  void StopSound();
  std::optional<ContentPath> ResolveClip(std::string& error) const;

  VideoSystem* system_ = nullptr;
  VideoDecoder decoder_;
  VideoFrame frame_;
  audio::AudioClipPtr sound_;
  bool decoding_ = false;
  bool playing_ = false;
  bool endPending_ = false;
  double time_ = 0.0;
  double length_ = 0.0;
  std::vector<std::pair<int, EndListener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine::video
