/*
 * Plays the world's audio sources through OpenAL, either on the system's sound output or on a
 * loopback device that is mixed on the main thread and can feed a wave file. Two phase hooks drive
 * it: the input phase mixes the elapsed time and advances the playheads, the render phase places
 * the listener and syncs the sources. The output is chosen once. Clips prepared earlier wait in a
 * list, and a voice wanted before any choice opens the null output. Without a context the voice
 * calls do nothing.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OutputUnlock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::audio {

// What exists only while an output is open. Open fills it in a local and stores it in backend_
// once a context, and the wave file if one is wanted, are there.
struct AudioDevice::Backend {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Null also means "do not mix": for the system output, the null output and a wave file that has
  // been closed.
  LPALCRENDERSAMPLESSOFT render = nullptr;  // headless outputs: mixed on the main thread
  SNDFILE* wave = nullptr;
  std::string wavePath;
  std::string waveFailure;  // the first write or close of the wave file that failed
  std::vector<float> mix;
  // Running totals: Mix renders the difference between the frames due for mixedSeconds and the
  // frames already in mixedFrames.
  double mixedSeconds = 0.0;
  std::int64_t mixedFrames = 0;
  bool floatBuffers = false;
  bool voiceLimitLogged = false;
  struct Buffer {
    AudioClipPtr clip;  // keeps the clip alive as long as its buffer
    // 0 marks a clip whose upload failed.
    ALuint id = 0;
  };
  // Keyed by address, which is sound because the entry's own pointer keeps the clip alive, so no
  // other clip can take that address.
  std::unordered_map<const AudioClip*, Buffer> buffers;

  // OpenAL's al* calls act on the current context, so a method switches to this one before it
  // makes them.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }
  ALuint BufferFor(const AudioClipPtr& clip);
  void Mix(float seconds);
  void FailWave(const char* why);
  void CloseWave();
  void Free();
};

namespace {

// Our world is left-handed (+z forward), OpenAL's right-handed (-z forward): mirror z.
Vector3 ToAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

ALenum FormatOf(const AudioClip& clip, bool asFloat) {
  if (asFloat) return clip.Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
  return clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// Clamps before scaling, since a sample beyond full scale would not fit 16 bits: 1.5 becomes
// 32767, -1 becomes -32767 and 0.5 becomes 16384.
std::vector<std::int16_t> ToInt16(std::span<const float> samples) {
  std::vector<std::int16_t> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace

// Uploads a clip on its first use and returns the stored id afterwards. `clip` must not be null. A
// failed upload is stored too, as id 0, so it is neither tried nor logged again.
ALuint AudioDevice::Backend::BufferFor(const AudioClipPtr& clip) {
  if (auto it = buffers.find(clip.get()); it != buffers.end()) return it->second.id;
  ALuint id = 0;
  // Clears an error left by an earlier call, so the check below speaks for this upload alone.
  alGetError();
  alGenBuffers(1, &id);
  const bool isFloat = clip->Format() == SampleFormat::Float32;
  if (isFloat && floatBuffers) {
    auto s = clip->FloatSamples();
    alBufferData(id, FormatOf(*clip, true), s.data(), static_cast<ALsizei>(s.size_bytes()),
                 clip->Frequency());
  } else if (isFloat) {
    // The converted samples may be a local because alBufferData copies them.
    const auto s = ToInt16(clip->FloatSamples());
    alBufferData(id, FormatOf(*clip, false), s.data(), static_cast<ALsizei>(s.size() * 2), clip->Frequency());
  } else {
    auto s = clip->Int16Samples();
    alBufferData(id, FormatOf(*clip, false), s.data(), static_cast<ALsizei>(s.size_bytes()),
                 clip->Frequency());
  }
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    Log::Error("Audio: clip '{}' could not be uploaded (OpenAL error 0x{:x}); it plays silently",
               clip->Name(), error);
    alDeleteBuffers(1, &id);
    id = 0;
  }
  buffers.emplace(clip.get(), Buffer{clip, id});
  return id;
}

void AudioDevice::Backend::Mix(float seconds) {
  if (!render || seconds <= 0.0f) return;
  // Frames are counted from the total time, so rounding never accumulates into drift.
  mixedSeconds += seconds;
  // At a rate of 1000, three steps of 0.0016 s give totals of 1.6, 3.2 and 4.8, so targets of 2, 3
  // and 5 and blocks of 2, 1 and 2 frames. Rounding each step by itself would give 6 frames
  // instead of 5.
  const auto target = static_cast<std::int64_t>(std::llround(mixedSeconds * kMixRate));
  const auto frames = target - mixedFrames;
  if (frames <= 0) return;
  // Frame lengths wobble by a sample with rounding; room for twice the need keeps this a one-off.
  const auto needed = static_cast<std::size_t>(frames) * 2;
  if (mix.size() < needed) mix.resize(needed * 2);
  render(device, mix.data(), static_cast<ALCsizei>(frames));
  mixedFrames = target;
  if (wave && sf_writef_float(wave, mix.data(), frames) != frames) FailWave(sf_strerror(wave));
}

// Can be called again without harm, as the handle is cleared even when closing failed. Voices and
// buffers stay; only the mixing ends.
void AudioDevice::Backend::CloseWave() {
  if (!wave) return;
  // The sizes in the header are written on closing: a failure there leaves a broken file.
  if (sf_close(wave) != 0) FailWave("finishing it failed");
  wave = nullptr;
  render = nullptr;  // nothing listens any more
}

// Keeps the first failure, which is the one that cut the file short, and so logs once however many
// later writes fail.
void AudioDevice::Backend::FailWave(const char* why) {
  if (!waveFailure.empty()) return;
  waveFailure = "cannot write the wave file \"" + wavePath + "\": " + why;
  Log::Error("Audio: {}; the file is cut short", waveFailure);
}

// Also takes a half-opened backend, with no context or no wave file. The order matters: buffers
// are deleted while their context is current, the context is released before it is destroyed, and
// the device is closed only after its context is gone. Voices must be released beforehand, since
// OpenAL refuses to delete a buffer that a source still holds.
void AudioDevice::Backend::Free() {
  if (context) {
    MakeCurrent();
    for (auto& [clip, buffer] : buffers)
      if (buffer.id) alDeleteBuffers(1, &buffer.id);
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    context = nullptr;
  }
  if (device) alcCloseDevice(device);
  device = nullptr;
  CloseWave();
}

// ---------------------------------------------------------------- opening and closing

AudioDevice::AudioDevice(World& world) : world_(world) {
  beginHook_ = world_.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
  syncHook_ = world_.AddPhaseHook(FramePhase::Render, [this] { SyncFrame(); });
}

AudioDevice::~AudioDevice() {
  Close();
  world_.RemovePhaseHook(beginHook_);
  world_.RemovePhaseHook(syncHook_);
}

// False before Open, after an Open that failed or chose no output, and after Close.
bool AudioDevice::HasDevice() const { return backend_ && backend_->context; }

// True means only that a device was opened; Open checks separately whether it has a context.
bool AudioDevice::OpenSystem(Backend& backend) {
  backend.device = alcOpenDevice(nullptr);
  if (!backend.device) return false;
  backend.context = alcCreateContext(backend.device, nullptr);
  if (backend.context) UnlockOutputOnGesture();
  return true;
}

bool AudioDevice::OpenLoopback(Backend& backend) {
  // Loopback is an OpenAL extension, so its functions are looked up at run time and may be
  // missing.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  backend.render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openLoopback || !backend.render || !(backend.device = openLoopback(nullptr))) {
    Log::Warning(
        "Audio: this OpenAL cannot mix without a sound card (ALC_SOFT_loopback); sounds stay silent");
    return false;
  }
  // Pairs of key and value ended by 0. Stereo floats match the layout of the `mix` buffer and the
  // two channels of the wave file.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               kMixRate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  backend.context = alcCreateContext(backend.device, attributes);
  if (output_.kind == AudioOutput::Kind::Null) backend.render = nullptr;  // nothing listens: skip the mixing
  return true;
}

void AudioDevice::Open(const AudioOutput& output) {
  if (openAttempted_)
    throw std::logic_error(
        "AudioDevice::Open called after the output was chosen; open it once, before the first sound plays");
  // Set before anything can fail, so a failed opening is not tried again, and the Prepare calls at
  // the end upload instead of queueing once more.
  openAttempted_ = true;
  output_ = output;
  std::vector<AudioClipPtr> pending = std::move(pending_);
  pending_.clear();
  if (output.kind == AudioOutput::Kind::None) return;

  auto backend = std::make_unique<Backend>();
  if (output.kind == AudioOutput::Kind::System && !OpenSystem(*backend)) {
    Log::Warning("Audio: no sound device could be opened; playing to the null output");
    // Changing output_ while `output` keeps the request sends the next test into the loopback
    // path.
    output_ = AudioOutput::Null();
  }
  if (output_.kind != AudioOutput::Kind::System && !OpenLoopback(*backend)) return;
  if (!backend->context) {
    Log::Warning("Audio: OpenAL made no context on its device; sounds stay silent");
    backend->Free();
    return;
  }
  if (output.kind == AudioOutput::Kind::WaveFile) {
    SF_INFO info{};
    info.samplerate = kMixRate;
    info.channels = 2;
    // The file holds 16-bit samples; libsndfile converts the floats that Mix writes.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    backend->wave = sf_open(output.path.c_str(), SFM_WRITE, &info);
    if (!backend->wave) {
      outputFailure_ = "cannot write the wave file \"" + output.path + "\": " + sf_strerror(nullptr);
      Log::Error("Audio: {}; sounds stay silent", outputFailure_);
      backend->Free();
      return;
    }
    backend->wavePath = output.path;
  }
  backend->MakeCurrent();
  backend->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  // With OpenAL's default rolloff of 1, a reference distance of 1 and a maximum of 10, a sound at
  // distance 4 plays at 1/4 of its gain, and one at 50 at 1/10, as if it were at 10.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Must come before the loop: Prepare uploads only when HasDevice finds the context in backend_.
  backend_ = std::move(backend);
  for (const AudioClipPtr& clip : pending) Prepare(clip);
}

// Uploads a clip ahead of its first play. Before the output is chosen it is queued once, however
// often it is asked for.
void AudioDevice::Prepare(const AudioClipPtr& clip) {
  if (!clip) return;
  if (!openAttempted_) {
    if (std::find(pending_.begin(), pending_.end(), clip) == pending_.end()) pending_.push_back(clip);
    return;
  }
  if (!HasDevice()) return;
  backend_->MakeCurrent();
  backend_->BufferFor(clip);
}

std::size_t AudioDevice::PreparedClips() const { return backend_ ? backend_->buffers.size() : 0; }

// Looping voices do not count, as they would never end and would keep MixTail running to its
// limit.
bool AudioDevice::AnyOneShotPlaying() const {
  for (const AudioSource* source : sources_) {
    if (source->voice_ == 0) continue;
    ALint state = AL_STOPPED, looping = AL_FALSE;
    alGetSourcei(source->voice_, AL_SOURCE_STATE, &state);
    alGetSourcei(source->voice_, AL_LOOPING, &looping);
    if (state == AL_PLAYING && looping == AL_FALSE) return true;
  }
  return false;
}

// Lets sounds that are still playing ring out into the mix. It checks before each slice, so it
// stops within 1/60 s of the last one ending. It may overrun the limit by part of a slice: 0.04 s
// takes three slices, 0.05 s.
void AudioDevice::MixTail(float maxSeconds) {
  if (!backend_ || !backend_->render) return;
  backend_->MakeCurrent();
  constexpr float kSlice = 1.0f / 60.0f;
  for (float mixed = 0.0f; mixed < maxSeconds && AnyOneShotPlaying(); mixed += kSlice) backend_->Mix(kSlice);
}

// This settles the output for good: an Open after it throws.
void AudioDevice::EnsureOpen() {
  if (!openAttempted_) Open(AudioOutput::Null());
}

// Concerns the system output only; a loopback device moves on only when Mix renders it.
void AudioDevice::SetDevicePaused(bool paused) {
  if (!backend_ || !backend_->device || output_.kind != AudioOutput::Kind::System) return;
  if (!alcIsExtensionPresent(backend_->device, "ALC_SOFT_pause_device")) return;
  auto pause =
      reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(backend_->device, "alcDevicePauseSOFT"));
  auto resume =
      reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(backend_->device, "alcDeviceResumeSOFT"));
  if (paused && pause) pause(backend_->device);
  if (!paused && resume) resume(backend_->device);
}

// Voices go first, because ReleaseVoice needs the context that Free destroys. The device cannot be
// opened again afterwards, as openAttempted_ stays set.
void AudioDevice::Close() {
  if (!backend_) return;
  backend_->MakeCurrent();
  for (AudioSource* source : sources_) {
    ReleaseVoice(source->voice_);
    source->DropVoice();
  }
  backend_->Free();
  // Read after Free, which closes the wave file and may fail in doing so.
  if (outputFailure_.empty()) outputFailure_ = backend_->waveFailure;
  backend_.reset();
}

void AudioDevice::FinishWaveFile() {
  if (backend_) backend_->CloseWave();
}

// The reference may point into the backend, so it must not be kept across Close.
const std::string& AudioDevice::OutputFailure() const {
  return outputFailure_.empty() && backend_ ? backend_->waveFailure : outputFailure_;
}

// ---------------------------------------------------------------- registration

void AudioDevice::Add(AudioSource& source) {
  // Each source knows its slot, so Remove needs no search.
  source.deviceIndex_ = static_cast<std::uint32_t>(sources_.size());
  sources_.push_back(&source);
}

// Moves the last source into the freed slot: removing A from A, B, C leaves C, B, with C's index
// now 0. The order of sources is therefore not kept. A source that is not registered is ignored.
void AudioDevice::Remove(AudioSource& source) {
  const std::uint32_t index = source.deviceIndex_;
  if (index >= sources_.size() || sources_[index] != &source) return;
  sources_[index] = sources_.back();
  sources_[index]->deviceIndex_ = index;
  sources_.pop_back();
  // Must come last: when the source was itself the last one, the line that updates the moved
  // source's index has just written to it.
  source.deviceIndex_ = UINT32_MAX;
}

void AudioDevice::Remove(AudioListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

// ---------------------------------------------------------------- the frame

void AudioDevice::BeginFrame() {
  // The device mixes the time that passed since the last frame, when this frame's commands were not
  // yet given; the world's playheads then advance by the same span, so both stay in step.
  if (backend_) backend_->Mix(world_.GetTime().UnscaledDeltaTime());
  const float dt = world_.GetTime().DeltaTime();
  // Advancing never adds or removes sources (no user code runs), so the list is stable here.
  for (AudioSource* source : sources_) source->Advance(dt);
}

void AudioDevice::SyncFrame() {
  if (AudioListener* listener = Listener()) {
    const Transform& t = listener->GetTransform();
    listenerPosition_ = t.Position();
    if (HasDevice()) {
      backend_->MakeCurrent();
      const Vector3 p = ToAl(listenerPosition_);
      // Mirroring turns our forward (0, 0, 1) into (0, 0, -1), the way an OpenAL listener faces by
      // default.
      const Vector3 at = ToAl(t.Rotation() * axis::Forward);
      const Vector3 up = ToAl(t.Rotation() * axis::Up);
      const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
      alListener3f(AL_POSITION, p.x, p.y, p.z);
      alListenerfv(AL_ORIENTATION, orientation);
    }
  } else {
    listenerPosition_ = {};
  }
  for (AudioSource* source : sources_) source->Sync();
}

// ---------------------------------------------------------------- voices

std::uint32_t AudioDevice::AcquireVoice() {
  EnsureOpen();
  if (!HasDevice()) return 0;
  backend_->MakeCurrent();
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) {
    if (!backend_->voiceLimitLogged)
      Log::Warning("Audio: the device has no voice left; further sources play silently");
    backend_->voiceLimitLogged = true;
    return 0;
  }
  ++activeVoices_;
  return id;
}

void AudioDevice::ReleaseVoice(std::uint32_t voice) {
  if (voice == 0 || !HasDevice()) return;
  backend_->MakeCurrent();
  alSourceStop(voice);
  alDeleteSources(1, &voice);
  // Reached only for a voice that AcquireVoice counted, which keeps the count even.
  --activeVoices_;
}

void AudioDevice::UpdateVoice(std::uint32_t voice, const VoiceParams& params) {
  if (voice == 0 || !HasDevice()) return;
  backend_->MakeCurrent();
  const Vector3 p = ToAl(params.position);
  alSource3f(voice, AL_POSITION, p.x, p.y, p.z);
  alSourcef(voice, AL_GAIN, params.gain);
  alSourcef(voice, AL_PITCH, params.pitch);
  alSourcei(voice, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice, AL_REFERENCE_DISTANCE, params.minDistance);
  alSourcef(voice, AL_MAX_DISTANCE, params.maxDistance);
}

void AudioDevice::StartVoice(std::uint32_t voice, const AudioClipPtr& clip, float offset) {
  if (voice == 0 || !HasDevice()) return;
  backend_->MakeCurrent();
  // OpenAL does not let a playing or paused source change its buffer.
  alSourceStop(voice);
  const ALuint buffer = backend_->BufferFor(clip);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  // The upload failed: the voice now holds no clip and stays silent.
  if (buffer == 0) return;
  alSourcef(voice, AL_SEC_OFFSET, offset);
  alSourcePlay(voice);
}

void AudioDevice::StopVoice(std::uint32_t voice) {
  if (voice == 0 || !HasDevice()) return;
  backend_->MakeCurrent();
  alSourceStop(voice);
}

// Acts only on a real change of state. Playing a stopped voice here would start its sound again
// from the beginning.
void AudioDevice::PauseVoice(std::uint32_t voice, bool paused) {
  if (voice == 0 || !HasDevice()) return;
  backend_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(voice);
  if (!paused && state == AL_PAUSED) alSourcePlay(voice);
}

void AudioDevice::SeekVoice(std::uint32_t voice, float offset) {
  if (voice == 0 || !HasDevice()) return;
  backend_->MakeCurrent();
  // A voice that played to its end has nothing to seek in: StartVoice sets the offset when it plays
  // again. (The browser's OpenAL even fails on it: the stopped voice has no buffer left queued.)
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) return;
  alSourcef(voice, AL_SEC_OFFSET, offset);
}

float AudioDevice::VoiceOffset(std::uint32_t voice) const {
  if (voice == 0 || !HasDevice()) return 0.0f;
  backend_->MakeCurrent();
  ALfloat offset = 0.0f;
  alGetSourcef(voice, AL_SEC_OFFSET, &offset);
  return offset;
}

}  // namespace engine::audio
