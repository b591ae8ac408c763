/*
 * Advances the registered players once a frame, from an Input phase hook that lives from
 * constructor to destructor.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/video/VideoPlayer.h"

namespace engine::video {

VideoSystem::VideoSystem(World& world) : world_(world) {
  hook_ = world_.AddPhaseHook(FramePhase::Input, [this] { Advance(); });
}

VideoSystem::~VideoSystem() { world_.RemovePhaseHook(hook_); }

void VideoSystem::Add(VideoPlayer& player) { players_.push_back({&player, player.GetHandle()}); }

void VideoSystem::Remove(VideoPlayer& player) {
  players_.erase(
      std::remove_if(players_.begin(), players_.end(), [&](const Entry& e) { return e.player == &player; }),
      players_.end());
}

void VideoSystem::Advance() {
  // The walk uses a copy, so listeners may change players_; a player added meanwhile first
  // advances next frame.
  scratch_.assign(players_.begin(), players_.end());
  const float dt = world_.GetTime().DeltaTime();
  for (const Entry& entry : scratch_) {
    // Skip players that an earlier end handler destroyed or disabled.
    const bool registered = std::any_of(players_.begin(), players_.end(),
                                        [&](const Entry& e) { return e.player == entry.player; });
    // The address could match a new player in reused memory; the handle belongs to the one that
    // was copied.
    if (registered && Object::Alive(entry.handle)) entry.player->Advance(dt);
  }
}

}  // namespace engine::video
