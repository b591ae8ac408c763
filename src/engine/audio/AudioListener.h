#pragma once
// engine::audio::AudioListener: the ear. The device hears from the first enabled listener's
// position and orientation (its forward and up), read each frame after LateUpdate; in the game it
// sits on the main camera's object. With none enabled the ear is at the origin facing +z.
#include "engine/core/Component.h"

namespace engine::audio {

class AudioDevice;

class AudioListener final : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioDevice* device_ = nullptr;
};

}  // namespace engine::audio
