#include "engine/video/detail/Ffmpeg.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswscale/version.h>
}

#include <string>

#include "engine/core/Log.h"

namespace engine::video::detail {
namespace {

struct Library {
  const char* name;
  int major;
  void* handle = nullptr;
};

// The load order follows the libraries' own dependencies.
struct Libraries {
  Library avutil{"avutil", LIBAVUTIL_VERSION_MAJOR};
  Library swscale{"swscale", LIBSWSCALE_VERSION_MAJOR};
  Library avcodec{"avcodec", LIBAVCODEC_VERSION_MAJOR};
  Library avformat{"avformat", LIBAVFORMAT_VERSION_MAJOR};
};

bool Open(Library& library, std::string& error) {
  const std::string file = "lib" + std::string(library.name) + ".so." + std::to_string(library.major);
  library.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle) return true;
  const char* why = dlerror();
  error = file + ": " + (why ? why : "not found");
  return false;
}

bool Load(FfmpegApi& api, std::string& error) {
  static Libraries libraries;
  for (Library* library : {&libraries.avutil, &libraries.swscale, &libraries.avcodec, &libraries.avformat})
    if (!library->handle && !Open(*library, error)) return false;
#define FAREBOLT_FFMPEG_RESOLVE(library, name)                                             \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(libraries.library.handle, #name)); \
  if (!api.name) {                                                                         \
    error = std::string("lib" #library " has no ") + #name;                                \
    return false;                                                                          \
  }
  FAREBOLT_FFMPEG_FUNCTIONS(FAREBOLT_FFMPEG_RESOLVE)
#undef FAREBOLT_FFMPEG_RESOLVE
  // FFmpeg's own console lines would duplicate the players' errors, which name the file.
  api.av_log_set_level(AV_LOG_QUIET);
  return true;
}

}  // namespace

const FfmpegApi* Ffmpeg() {
  static FfmpegApi api;
  static const bool loaded = [] {
    std::string error;
    if (Load(api, error)) return true;
    Log::Error("Video: FFmpeg could not be loaded ({}); videos and their sound do not play", error);
    return false;
  }();
  return loaded ? &api : nullptr;
}

int OpenLocalVideo(AVFormatContext** format, const std::string& path) {
  const FfmpegApi& ff = *Ffmpeg();
  AVDictionary* options = nullptr;
  ff.av_dict_set(&options, "protocol_whitelist", "file", 0);
  ff.av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
  const int opened = ff.avformat_open_input(format, path.c_str(), nullptr, &options);
  ff.av_dict_free(&options);
  if (opened < 0) *format = nullptr;  // FFmpeg frees the context itself when opening fails
  return opened;
}

}  // namespace engine::video::detail
