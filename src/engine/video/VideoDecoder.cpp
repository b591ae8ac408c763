#include "engine/video/VideoDecoder.h"

#include "engine/video/detail/Ffmpeg.h"

#include <cstdint>
#include <string>

#include "engine/storage/BoundedRead.h"

namespace engine::video {

namespace {
// Loaded by the time anything below runs: every FFmpeg object lives in a Streams, which holds a use.
const detail::FfmpegApi& Ff() { return *detail::Ffmpeg(); }
}  // namespace
namespace {

// The largest picture side shown; a stream announcing more is refused rather than allocated.
constexpr int kMaxSide = 4096;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Ff().av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

struct VideoDecoder::Streams {
  detail::FfmpegUse use;  // first: the libraries stay loaded until the objects below are freed
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* pending = nullptr;  // decoded, not yet due
  AVFrame* latest = nullptr;   // the last frame due, not yet converted when `latestFresh`
  int stream = -1;
  double timeBase = 0.0;
  double startTime = 0.0;
  bool havePending = false;
  bool latestFresh = false;
  bool flushed = false;  // end of file reached: the decoder was told to drain
  bool shown = false;    // a frame was taken since opening or rewinding

  ~Streams() {
    Ff().sws_freeContext(scaler);
    Ff().av_frame_free(&pending);
    Ff().av_frame_free(&latest);
    Ff().av_packet_free(&packet);
    Ff().avcodec_free_context(&codec);
    Ff().avformat_close_input(&format);
  }

  // Times count from the stream's start: with a time base of 1/90000 and a start of 1 s, timestamp
  // 180000 is 2 - 1 = 1 s. A frame without any timestamp counts as time 0.
  double SecondsOf(const AVFrame& frame) const {
    const std::int64_t pts =
        frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
    return pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * timeBase - startTime;
  }

  // The next frame of the stream into `pending`; false at the end (or on a damaged stream).
  bool DecodeNext() {
    for (;;) {
      const int received = Ff().avcodec_receive_frame(codec, pending);
      if (received == 0) return true;
      if (received != AVERROR(EAGAIN) || flushed) return false;
      if (Ff().av_read_frame(format, packet) < 0) {
        Ff().avcodec_send_packet(codec, nullptr);
        flushed = true;
        continue;
      }
      if (packet->stream_index == stream) Ff().avcodec_send_packet(codec, packet);
      Ff().av_packet_unref(packet);
    }
  }

  void Convert(VideoFrame& out) {
    const int w = latest->width;
    const int h = latest->height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;  // a frame the stream did not announce
    scaler = Ff().sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(latest->format), w, h,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* planes[4] = {out.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    Ff().sws_scale(scaler, latest->data, latest->linesize, 0, h, planes, strides);
    out.width = w;
    out.height = h;
    ++out.serial;
  }
};

VideoDecoder::VideoDecoder() = default;
// Defined here because destroying streams_ needs the complete Streams type.
VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::Close() {
  streams_.reset();
  duration_ = 0.0;
}

bool VideoDecoder::Open(const std::string& path, bool decode, std::string& error) {
  Close();
  if (!CheckFileBounded(path, read_limit::kVideo, error)) return false;
  // A probe (no decoding) lets the libraries go again when `s` goes at the end of this call.
  auto s = std::make_unique<Streams>();
  if (!s->use.Api()) {
    error = "FFmpeg is not available";
    return false;
  }
  if (const int opened = detail::OpenLocalVideo(&s->format, path); opened < 0) {
    error = ErrorText(opened);
    return false;
  }
  if (const int code = Ff().avformat_find_stream_info(s->format, nullptr); code < 0) {
    error = "no stream information (" + ErrorText(code) + ")";
    return false;
  }
  const AVCodec* codec = nullptr;
  s->stream = Ff().av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (s->stream < 0) {
    error = "no video stream";
    return false;
  }
  const AVStream& stream = *s->format->streams[s->stream];
  s->timeBase = av_q2d(stream.time_base);
  s->startTime =
      stream.start_time != AV_NOPTS_VALUE ? static_cast<double>(stream.start_time) * s->timeBase : 0.0;
  double duration = 0.0;
  if (s->format->duration != AV_NOPTS_VALUE)
    duration = static_cast<double>(s->format->duration) / AV_TIME_BASE;
  else if (stream.duration != AV_NOPTS_VALUE)
    duration = static_cast<double>(stream.duration) * s->timeBase;
  if (!(duration > 0.0)) {
    error = "no known duration";
    return false;
  }
  if (decode) {
    if (!codec) {
      error = "no decoder for its video stream";
      return false;
    }
    if (stream.codecpar->width <= 0 || stream.codecpar->height <= 0 || stream.codecpar->width > kMaxSide ||
        stream.codecpar->height > kMaxSide) {
      error = "its picture size is not between 1 and " + std::to_string(kMaxSide) + " pixels a side";
      return false;
    }
    s->codec = Ff().avcodec_alloc_context3(codec);
    if (!s->codec || Ff().avcodec_parameters_to_context(s->codec, stream.codecpar) < 0 ||
        Ff().avcodec_open2(s->codec, codec, nullptr) < 0) {
      error = std::string("its decoder (") + codec->name + ") did not open";
      return false;
    }
    s->packet = Ff().av_packet_alloc();
    s->pending = Ff().av_frame_alloc();
    s->latest = Ff().av_frame_alloc();
    streams_ = std::move(s);
  }
  duration_ = duration;
  return true;
}

void VideoDecoder::ShowFrameAt(double seconds, VideoFrame& frame) {
  if (!streams_) return;
  Streams& s = *streams_;
  // A frame is due once its time has come; the first frame is always due so a picture shows at once.
  constexpr double kEarly = 1e-6;
  for (;;) {
    if (!s.havePending) {
      if (!s.DecodeNext()) break;
      s.havePending = true;
    }
    if (s.shown && s.SecondsOf(*s.pending) > seconds + kEarly) break;
    Ff().av_frame_unref(s.latest);
    Ff().av_frame_move_ref(s.latest, s.pending);
    s.havePending = false;
    s.latestFresh = true;
    s.shown = true;
  }
  if (s.latestFresh) {
    s.Convert(frame);
    s.latestFresh = false;
  }
}

void VideoDecoder::Rewind() {
  if (!streams_) return;
  Streams& s = *streams_;
  Ff().av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD);
  Ff().avcodec_flush_buffers(s.codec);
  s.havePending = false;
  s.latestFresh = false;
  s.flushed = false;
  s.shown = false;
}

VideoDecoder::Presentation VideoDecoder::Shown() const { return Presentation::Frames; }

}  // namespace engine::video
