/*
 * Encodes the tests' flat-colour clips with libavcodec and libavformat. A local Encoder owns the
 * library objects, so an early return on failure still releases them. For each frame the writer
 * fills the picture, sends it to the codec and drains the finished packets into the container. A
 * null frame then flushes the codec, and the trailer is written last.
 */
#include "VideoFixture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace videotest {
namespace {

// Owns what its pointers refer to, except stream, which belongs to format and goes with it. The
// pointers start null so that destruction works after setup has stopped at any step.
struct Encoder {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;

  ~Encoder() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Freeing the format context does not close its output, so the file is closed first, while pb
    // can still be reached.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  bool Drain() {
    for (;;) {
      const int r = avcodec_receive_packet(codec, packet);
      // Neither is an error: the codec wants another frame, or it has been flushed to the end.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      packet->duration = 1;
      // The codec counts in frames, but writing the header may have given the stream a finer
      // clock. With a stream clock of 1/10240 s, frame 3 at 10 fps becomes timestamp 3072.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves it blank, ready for the next receive.
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }

  // Flat colour in studio-range BT.601, what the decoder's conversion back to RGB expects.
  void Fill(const Rgb& c) {
    const double r = c[0], g = c[1], b = c[2];
    // Frame 0, colour (20, 200, 100), gives y 131, u 110 and v 56 after truncation.
    const auto y = static_cast<std::uint8_t>(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    const auto u = static_cast<std::uint8_t>(128 - 0.148 * r - 0.291 * g + 0.439 * b);
    const auto v = static_cast<std::uint8_t>(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    // Rows are linesize bytes apart, which may be more than the width because of padding.
    for (int row = 0; row < frame->height; ++row)
      for (int x = 0; x < frame->width; ++x) frame->data[0][row * frame->linesize[0] + x] = y;
    // In 4:2:0 one chroma sample covers 2 × 2 pixels, so these planes are half as wide and half as
    // high.
    for (int row = 0; row < frame->height / 2; ++row)
      for (int x = 0; x < frame->width / 2; ++x) {
        frame->data[1][row * frame->linesize[1] + x] = u;
        frame->data[2][row * frame->linesize[2] + x] = v;
      }
  }
};

}  // namespace

bool WriteTestVideo(const std::string& path, int width, int height, int frames, int fps) {
  Encoder e;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  // With no format named, the container is chosen from the path's file extension.
  if (!codec || avformat_alloc_output_context2(&e.format, nullptr, nullptr, path.c_str()) < 0) {
    ADD_FAILURE() << "no MPEG-4 encoder or MP4 muxer";
    return false;
  }
  e.stream = avformat_new_stream(e.format, nullptr);
  e.codec = avcodec_alloc_context3(codec);
  e.codec->width = width;
  e.codec->height = height;
  e.codec->time_base = {1, fps};
  e.codec->framerate = {fps, 1};
  e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  e.codec->gop_size = 1;
  // Fixed-quantiser mode at a low step of 2 keeps the decoded colours close to the ones written.
  e.codec->flags |= AV_CODEC_FLAG_QSCALE;
  e.codec->global_quality = FF_QP2LAMBDA * 2;
  // Such containers keep the codec setup in their header rather than in the packets. The flag has
  // to be set before the codec opens, and the parameters are copied after, when that setup exists.
  if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, codec, nullptr) < 0 ||
      avcodec_parameters_from_context(e.stream->codecpar, e.codec) < 0) {
    ADD_FAILURE() << "the MPEG-4 encoder did not open";
    return false;
  }
  e.stream->time_base = e.codec->time_base;
  if (avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
      avformat_write_header(e.format, nullptr) < 0) {
    ADD_FAILURE() << "cannot write " << path;
    return false;
  }
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  e.frame->format = AV_PIX_FMT_YUV420P;
  e.frame->width = width;
  e.frame->height = height;
  // Needs the format and size set above to know how much to allocate.
  av_frame_get_buffer(e.frame, 0);
  for (int i = 0; i < frames; ++i) {
    // The encoder may still hold a reference to the previous picture, so the buffer must not be
    // overwritten while shared.
    av_frame_make_writable(e.frame);
    e.Fill(ColourOfFrame(i));
    e.frame->pts = i;
    if (avcodec_send_frame(e.codec, e.frame) < 0 || !e.Drain()) {
      ADD_FAILURE() << "encoding frame " << i << " failed";
      return false;
    }
  }
  avcodec_send_frame(e.codec, nullptr);
  const bool ok = e.Drain() && av_write_trailer(e.format) == 0;
  EXPECT_TRUE(ok) << "finishing " << path << " failed";
  return ok;
}

}  // namespace videotest
