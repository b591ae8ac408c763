#pragma once
// engine::video::detail::FfmpegUse: FFmpeg's libraries, opened while something holds a use of them
// instead of linked into the program. A run that shows no video (a level, a test) then never maps
// FFmpeg and the long list of codec libraries it brings; the splash maps them while it plays, and
// when its last decoder closes they are closed again (dlclose) and the heap's free pages are given
// back, so a level loaded after the splash does not carry the codec tree's pages and buffers. The
// functions the video room uses are looked up by name in the libraries whose major versions match
// the headers it was built with. Internal to the video room.
//
// Api() is null, after logging why once, when the libraries cannot be loaded: the caller reports
// the video as one it cannot open. Ffmpeg() is the table of the use held now (every FFmpeg object
// the room keeps lives inside a use). Main thread only.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace engine::video::detail {

// (library, function) for every FFmpeg function the room calls.
#define FAREBOLT_FFMPEG_FUNCTIONS(X)        \
  X(avutil, av_dict_free)                   \
  X(avutil, av_dict_set)                    \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_move_ref)              \
  X(avutil, av_frame_unref)                 \
  X(avutil, av_log_set_level)               \
  X(avutil, av_strerror)                    \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_flush_buffers)         \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, avcodec_send_packet)           \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(avformat, av_seek_frame)                \
  X(avformat, avformat_close_input)         \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_open_input)          \
  X(swscale, sws_freeContext)               \
  X(swscale, sws_getCachedContext)          \
  X(swscale, sws_scale)

struct FfmpegApi {
#define FAREBOLT_FFMPEG_POINTER(library, name) decltype(&::name) name = nullptr;
  FAREBOLT_FFMPEG_FUNCTIONS(FAREBOLT_FFMPEG_POINTER)
#undef FAREBOLT_FFMPEG_POINTER
};

class FfmpegUse {
 public:
  FfmpegUse();
  ~FfmpegUse();
  FfmpegUse(const FfmpegUse&) = delete;
  FfmpegUse& operator=(const FfmpegUse&) = delete;

  const FfmpegApi* Api() const { return api_; }

 private:
  const FfmpegApi* api_;
};

// The loaded table while a use is held (null otherwise).
const FfmpegApi* Ffmpeg();
// How many FfmpegUse are alive, and whether the libraries are mapped now (for tests).
int FfmpegUses();
bool FfmpegLoaded();

// avformat_open_input for a local video container and nothing else: no playlist that names other
// files or addresses, no protocol but the file itself. FFmpeg must be loaded.
int OpenLocalVideo(AVFormatContext** format, const std::string& path);

}  // namespace engine::video::detail
