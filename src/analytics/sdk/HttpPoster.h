#pragma once
// Tervalo::Analytics::Sdk::HttpPoster: one HTTP POST at a time on libcurl's multi interface, driven by
// Poll() from the frame: Poll never blocks (it lets libcurl do what its sockets allow right now and
// reports a finished request), so the frame never waits on the network. Wait(ms) is for callers that
// have nothing else to do (tools, tests): it returns as soon as a socket has something.
// A request gives up after `timeoutSeconds` (connecting after 5 s). Accepted means an HTTP 2xx answer.
// libcurl is opened by the first poster (`library`, loaded once per name); when it cannot be, or
// lacks a function used here, the constructor throws std::runtime_error naming it.
// Main thread only.
#include <optional>
#include <string>

namespace Tervalo::Analytics::Sdk {

class HttpPoster {
 public:
  struct Result {
    bool accepted = false;
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string error;  // what went wrong, empty when accepted
  };

  static constexpr const char* kLibrary = "libcurl.so.4";

  explicit HttpPoster(long timeoutSeconds = 15, const std::string& library = kLibrary);
  ~HttpPoster();
  HttpPoster(const HttpPoster&) = delete;
  HttpPoster& operator=(const HttpPoster&) = delete;

  bool Busy() const { return easy_ != nullptr; }
  // Starts a POST of `body` (JSON) to `url`; the poster must not be busy.
  void Post(const std::string& url, std::string body);
  // The request's result once it has finished; nullopt while it runs or when none was started.
  std::optional<Result> Poll();
  void Wait(int milliseconds);
  // Abandons the request in flight, if any.
  void Cancel();

 private:
  // The browser's poster (web/HttpPoster.cpp) keeps its request in easy_ and needs none of
  // libcurl's other handles.
  [[maybe_unused]] const void* api_ = nullptr;  // the library's functions
  [[maybe_unused]] void* multi_ = nullptr;      // CURLM*
  void* easy_ = nullptr;                        // CURL* of the request in flight
  [[maybe_unused]] void* headers_ = nullptr;
  std::string body_;
  long timeoutSeconds_;
  [[maybe_unused]] char errorBuffer_[256] = {};
};

}  // namespace Tervalo::Analytics::Sdk
