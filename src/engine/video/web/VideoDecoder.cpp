// The browser build's decoder: no FFmpeg. It reads the duration from an MP4 file's movie header
// (players end on time headless, under node), and, opened to decode in a page, hands the file to the
// page's own <video> element laid over the canvas (video-element.js), whose end or failure it
// reports through Shown(). It writes no pictures for the renderer: the element shows them, and the
// element plays the sound track too.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/video/VideoDecoder.h"

extern "C" {
// video-element.js
int farebolt_video_open(const char* path);
int farebolt_video_state(int id);
void farebolt_video_reason(int id, char* buffer, int size);
void farebolt_video_rewind(int id);
void farebolt_video_close(int id);
}

namespace engine::video {

struct VideoDecoder::Streams {
  int element = 0;  // the page's <video>, 0 when there is none (node, or the file unreadable)
  std::string path;
  mutable bool failureLogged = false;
};

namespace {

std::uint64_t BigEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// The duration of the movie header ('moov' > 'mvhd') in the boxes of [begin, end), in whole
// microseconds as FFmpeg gives a container's duration; 0 when there is none.
double MovieDuration(const std::vector<unsigned char>& b, std::size_t begin, std::size_t end) {
  for (std::size_t at = begin; at + 8 <= end;) {
    std::uint64_t size = BigEndian(b, at, 4);
    std::size_t header = 8;
    if (size == 1 && at + 16 <= end) size = BigEndian(b, at + 8, 8), header = 16;
    if (size == 0) size = end - at;
    if (size < header || at + size > end) return 0.0;
    const std::string type(b.begin() + static_cast<long>(at + 4), b.begin() + static_cast<long>(at + 8));
    if (type == "moov") return MovieDuration(b, at + header, at + static_cast<std::size_t>(size));
    if (type == "mvhd" && size >= header + 32) {
      const std::size_t body = at + header;
      const bool wide = b[body] == 1;
      const std::uint64_t scale = BigEndian(b, body + (wide ? 20 : 12), 4);
      const std::uint64_t units = BigEndian(b, body + (wide ? 24 : 16), wide ? 8 : 4);
      if (scale == 0) return 0.0;
      return std::round(static_cast<double>(units) * 1e6 / static_cast<double>(scale)) / 1e6;
    }
    at += static_cast<std::size_t>(size);
  }
  return 0.0;
}

}  // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() { Close(); }  // the page's element goes with it

void VideoDecoder::Close() {
  if (streams_ && streams_->element) farebolt_video_close(streams_->element);
  streams_.reset();
  duration_ = 0.0;
}

bool VideoDecoder::Open(const std::string& path, bool decode, std::string& error) {
  Close();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  const double duration = MovieDuration(bytes, 0, bytes.size());
  if (!(duration > 0.0)) {
    error = "no known duration";
    return false;
  }
  duration_ = duration;
  if (decode) {
    streams_ = std::make_unique<Streams>();
    streams_->element = farebolt_video_open(path.c_str());
    streams_->path = path;
  }
  return true;
}

void VideoDecoder::ShowFrameAt(double, VideoFrame&) {}

void VideoDecoder::Rewind() {
  if (streams_ && streams_->element) farebolt_video_rewind(streams_->element);
}

VideoDecoder::Presentation VideoDecoder::Shown() const {
  if (!streams_ || !streams_->element) return Presentation::Frames;
  const int state = farebolt_video_state(streams_->element);
  if (state == 0) return Presentation::Playing;
  if (state == 2 && !streams_->failureLogged) {
    streams_->failureLogged = true;
    char reason[256] = {};
    farebolt_video_reason(streams_->element, reason, sizeof reason);
    Log::Warning("VideoDecoder: the page cannot show {}: {}; the video ends now", streams_->path, reason);
  }
  return Presentation::Ended;
}

}  // namespace engine::video
