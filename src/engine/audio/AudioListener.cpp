/*
 * Registers the listener with the world's audio device on enable and unregisters it on disable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

void AudioListener::OnEnable() {
  device_ = &GetWorld().Module<AudioDevice>();
  device_->Add(*this);
}

void AudioListener::OnDisable() { device_->Remove(*this); }

}  // namespace engine::audio
