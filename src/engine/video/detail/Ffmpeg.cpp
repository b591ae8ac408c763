#include "engine/video/detail/Ffmpeg.h"

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// Libraries FFmpeg brings that allocate for good when they load (OpenMP's runtime, pixman's
// tables) and would leak that memory at every unload: they stay mapped once loaded (a few hundred
// kilobytes), the codec tree around them goes.
void PinLibrariesThatCannotUnload() {
  for (const char* file : {"libgomp.so.1", "libpixman-1.so.0"})
    dlopen(file, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // null when FFmpeg did not bring it
}

Libraries libraries;
FfmpegApi api;
int uses = 0;
bool loaded = false;
bool failed = false;  // reported once; a later use does not try again

bool Load(std::string& error) {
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
  PinLibrariesThatCannotUnload();
  return true;
}

// In the reverse order of loading; the codec libraries FFmpeg brought go with the last handle.
void Unload() {
  for (Library* library : {&libraries.avformat, &libraries.avcodec, &libraries.swscale, &libraries.avutil}) {
    if (library->handle) dlclose(library->handle);
    library->handle = nullptr;
  }
  api = {};
  loaded = false;
#if defined(__GLIBC__)
  // The decoders' buffers were freed into the heap; give its free pages back to the system now,
  // before the level that follows the splash grows the heap again.
  malloc_trim(0);
#endif
}

const FfmpegApi* Acquire() {
  ++uses;
  if (loaded || failed) return loaded ? &api : nullptr;
  std::string error;
  if (Load(error)) {
    loaded = true;
    return &api;
  }
  failed = true;
  Unload();
  Log::Error("Video: FFmpeg could not be loaded ({}); videos and their sound do not play", error);
  return nullptr;
}

}  // namespace

FfmpegUse::FfmpegUse() : api_(Acquire()) {}

FfmpegUse::~FfmpegUse() {
  if (--uses == 0 && loaded) Unload();
}

const FfmpegApi* Ffmpeg() { return loaded ? &api : nullptr; }
int FfmpegUses() { return uses; }
bool FfmpegLoaded() { return loaded; }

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
