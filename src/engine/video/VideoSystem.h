#pragma once
// engine::video::VideoSystem: the per-world clock of the video players (a WorldModule).
// At the start of each frame (Input phase) every enabled player advances by the frame's game time
// and fires the end events that are due, so a video's end is seen by the same frame's Update.
//
// Frame decoding is the front-end's choice: the desktop turns it on (SetDecodeFrames(true)) so that
// players hold RGBA pictures for the renderer; headless runs leave it off and players read only
// their file's duration. The choice applies to players started after it is made.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine::video {

class VideoPlayer;

class VideoSystem final : public WorldModule {
 public:
  explicit VideoSystem(World& world);
  ~VideoSystem() override;

  bool DecodesFrames() const { return decodeFrames_; }
  void SetDecodeFrames(bool decode) { decodeFrames_ = decode; }

  // Players register themselves while enabled.
  void Add(VideoPlayer& player);
  void Remove(VideoPlayer& player);

 private:
  void Advance();

  struct Entry {
    VideoPlayer* player;
    Handle handle;
  };
  World& world_;
  bool decodeFrames_ = false;
  std::vector<Entry> players_;
  std::vector<Entry> scratch_;  // end handlers may add, remove or destroy players mid-walk
  World::PhaseHookId hook_ = 0;
};

}  // namespace engine::video
