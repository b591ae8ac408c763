#pragma once
// engine::video::VideoDecoder: one video file read with FFmpeg. Opened to probe, it reads only the
// container (the duration); opened to decode, it also keeps the first video stream's decoder and
// turns frames into RGBA on request. Internal to the video room: VideoPlayer is its one user.
// The browser build's decoder (video/web) decodes nothing itself: opened to decode, it lays the
// page's own <video> element over the canvas and reports that playback's end (Shown()).
#include <memory>
#include <string>

#include "engine/video/VideoFrame.h"

namespace engine::video {

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False, with a reason in `error`, when the file cannot be read, has no video stream or no
  // known duration. With `decode` false the file is closed again before this returns.
  bool Open(const std::string& path, bool decode, std::string& error);
  void Close();
  double Duration() const { return duration_; }

  // Decodes forward to the last frame due at or before `seconds` (from the start of the video)
  // and writes it to `frame` when it differs from the one already there. Past the last frame
  // the last one stays. Needs Open with `decode`.
  void ShowFrameAt(double seconds, VideoFrame& frame);
  // Back to the first frame (loops).
  void Rewind();

  // How the pictures reach the screen. Frames: the decoder writes them for the renderer (desktop),
  // or nothing is shown (headless); the video ends at its duration of game time. Playing/Ended: a
  // playback of its own shows them (the browser's <video> element), and the video ends when that
  // playback has ended or failed.
  enum class Presentation { Frames, Playing, Ended };
  Presentation Shown() const;

 private:
  struct Streams;  // FFmpeg state (the browser's: its element), only in the .cpp
  std::unique_ptr<Streams> streams_;
  double duration_ = 0.0;
};

}  // namespace engine::video
