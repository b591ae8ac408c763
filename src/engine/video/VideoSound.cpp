/*
 * Turns the sound track of a video file into one buffer of interleaved float samples and makes an
 * audio clip of it. Packets are read from the container and sent to the decoder, and after each
 * one the drain lambda empties the decoder into the buffer, converting and folding channels on the
 * way. A last drain after the end of the file fetches what the decoder still held. The FFmpeg
 * objects sit in unique_ptrs declared after the library use, so they are freed before it on every
 * return.
 */
#include "engine/video/VideoSound.h"

#include "engine/video/detail/Ffmpeg.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/BoundedRead.h"

namespace engine::video {

namespace {
// Loaded by the time anything below runs: opening checks for it first.
const detail::FfmpegApi& Ff() { return *detail::Ffmpeg(); }
}  // namespace
namespace {

// FFmpeg's free functions take the address of a pointer and null it; here that is the closer's own
// copy, which the unique_ptr no longer needs.
struct FormatCloser {
  void operator()(AVFormatContext* f) const { Ff().avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { Ff().avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { Ff().av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { Ff().av_packet_free(&p); }
};

// One sample of channel `ch` at index `i` as a float, for the formats decoders commonly give.
bool SampleAt(const AVFrame& frame, AVSampleFormat format, int ch, int i, float& out) {
  // Planar formats keep one array per channel; packed ones interleave, so with 2 channels sample 3
  // of channel 1 is at 3 * 2 + 1 = 7. The step is the frame's own channel count, not the clip's.
  const int channels = frame.ch_layout.nb_channels;
  switch (format) {
    case AV_SAMPLE_FMT_FLTP:
      out = reinterpret_cast<const float*>(frame.extended_data[ch])[i];
      return true;
    case AV_SAMPLE_FMT_FLT:
      out = reinterpret_cast<const float*>(frame.extended_data[0])[i * channels + ch];
      return true;
    case AV_SAMPLE_FMT_S16P:
      // Full scale maps to -1..1: -32768 gives -1.0 and 16384 gives 0.5.
      out = reinterpret_cast<const std::int16_t*>(frame.extended_data[ch])[i] / 32768.0f;
      return true;
    case AV_SAMPLE_FMT_S16:
      out = reinterpret_cast<const std::int16_t*>(frame.extended_data[0])[i * channels + ch] / 32768.0f;
      return true;
    case AV_SAMPLE_FMT_S32P:
      // Divided as double, which holds every 32-bit value exactly, and rounded to float only once.
      out = static_cast<float>(reinterpret_cast<const std::int32_t*>(frame.extended_data[ch])[i] /
                               2147483648.0);
      return true;
    case AV_SAMPLE_FMT_S32:
      out = static_cast<float>(
          reinterpret_cast<const std::int32_t*>(frame.extended_data[0])[i * channels + ch] / 2147483648.0);
      return true;
    default:
      return false;
  }
}

}  // namespace

audio::AudioClipPtr DecodeVideoSound(const std::string& path, std::string& error, double maxSeconds) {
  // A null result with an empty error means "no sound track" to the caller, so no old text may
  // remain.
  error.clear();
  // Held to the end of the call: every FFmpeg object below is freed before the libraries may go.
  const detail::FfmpegUse use;
  if (!use.Api()) {
    error = "FFmpeg is not available";
    return nullptr;
  }
  // The same file as its pictures, read by the same rules: a local video container of bounded size.
  if (!CheckFileBounded(path, read_limit::kVideo, error)) return nullptr;
  AVFormatContext* raw = nullptr;
  if (detail::OpenLocalVideo(&raw, path) != 0) {
    error = "cannot open the file as a video";
    return nullptr;
  }
  std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
  if (Ff().avformat_find_stream_info(format.get(), nullptr) < 0) {
    error = "cannot read the file's streams";
    return nullptr;
  }
  const AVCodec* codec = nullptr;
  const int stream = Ff().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (stream < 0) return nullptr;  // no sound track: nothing to play, nothing wrong
  if (!codec) {
    error = "no decoder for the sound track";
    return nullptr;
  }
  std::unique_ptr<AVCodecContext, CodecCloser> context(Ff().avcodec_alloc_context3(codec));
  if (!context || Ff().avcodec_parameters_to_context(context.get(), format->streams[stream]->codecpar) < 0 ||
      Ff().avcodec_open2(context.get(), codec, nullptr) < 0) {
    error = "cannot open the sound track's decoder";
    return nullptr;
  }
  const int sourceChannels = context->ch_layout.nb_channels;
  // Mono stays mono; two or more channels become stereo, so a six-channel track gives 2.
  const int channels = sourceChannels >= 2 ? 2 : 1;
  const int rate = context->sample_rate;
  if (sourceChannels < 1 || rate <= 0) {
    error = "the sound track names no channels or sample rate";
    return nullptr;
  }
  std::vector<float> samples;
  // The limit counted in floats over all channels: 600 s at 48000 Hz in stereo is 57,600,000.
  const double most = maxSeconds * rate * channels;
  bool tooLong = false;
  std::unique_ptr<AVPacket, PacketCloser> packet(Ff().av_packet_alloc());
  std::unique_ptr<AVFrame, FrameCloser> frame(Ff().av_frame_alloc());
  // False only for a track that is too long or a format SampleAt does not know; tooLong tells the
  // two apart. Running out of frames is true.
  auto drain = [&]() -> bool {
    while (Ff().avcodec_receive_frame(context.get(), frame.get()) == 0) {
      const auto fmt = static_cast<AVSampleFormat>(frame->format);
      // A stream may change its layout on the way: only the channels this frame holds are read.
      const int frameChannels = std::min(sourceChannels, frame->ch_layout.nb_channels);
      // Checked before the frame is added, so the buffer never grows past the limit.
      if (static_cast<double>(samples.size()) + static_cast<double>(frame->nb_samples) * channels > most) {
        tooLong = true;
        return false;
      }
      for (int i = 0; i < frame->nb_samples; ++i)
        for (int ch = 0; ch < channels; ++ch) {
          // Channels past the second fold into the nearer of the two.
          float sum = 0.0f;
          int folded = 0;
          // With six channels, output 0 averages 0, 2 and 4, and output 1 averages 1, 3 and 5.
          // Averaging rather than summing keeps the result within the range of its inputs.
          for (int src = ch; src < frameChannels; src += channels) {
            float v = 0.0f;
            if (!SampleAt(*frame, fmt, src, i, v)) return false;
            sum += v;
            ++folded;
          }
          // A frame with fewer channels than the clip gives silence for the absent one, so left
          // and right stay in step.
          samples.push_back(folded ? sum / static_cast<float>(folded) : 0.0f);
        }
    }
    return true;
  };
  while (Ff().av_read_frame(format.get(), packet.get()) >= 0) {
    // A packet the decoder refuses is skipped, and decoding goes on with the next.
    if (packet->stream_index == stream && Ff().avcodec_send_packet(context.get(), packet.get()) == 0 &&
        !drain()) {
      error = tooLong ? fmt::format("the sound track is longer than {:g} s", maxSeconds)
                      : "the sound track's sample format is not one we read";
      return nullptr;
    }
    // Packets of other streams are released too, as each read hands over a new reference.
    Ff().av_packet_unref(packet.get());
  }
  // A null packet marks the end of input, so the decoder gives out the frames it held back.
  Ff().avcodec_send_packet(context.get(), nullptr);
  if (!drain()) {
    error = tooLong ? fmt::format("the sound track is longer than {:g} s", maxSeconds)
                    : "the sound track's sample format is not one we read";
    return nullptr;
  }
  if (samples.empty()) {
    error = "the sound track holds no samples";
    return nullptr;
  }
  return audio::AudioClip::FromSamples(path, rate, channels, std::move(samples));
}

}  // namespace engine::video
