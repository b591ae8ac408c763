// The browser build's poster, for now: no HTTP stack is linked, so a POST finishes at once as not
// accepted and the sender keeps its events for later, as it does when offline. (A poster over
// emscripten_fetch replaces this.)
#include "analytics/sdk/HttpPoster.h"

namespace Tervalo::Analytics::Sdk {

namespace {
int finished;  // a non-null marker for easy_: a request that has ended but not been polled
}

HttpPoster::HttpPoster(long timeoutSeconds, const std::string&) : timeoutSeconds_(timeoutSeconds) {}
HttpPoster::~HttpPoster() = default;

void HttpPoster::Post(const std::string&, std::string body) {
  body_ = std::move(body);
  easy_ = &finished;
}

std::optional<HttpPoster::Result> HttpPoster::Poll() {
  if (!easy_) return std::nullopt;
  easy_ = nullptr;
  return Result{false, 0, "no network in this build"};
}

void HttpPoster::Wait(int) {}
void HttpPoster::Cancel() { easy_ = nullptr; }

}  // namespace Tervalo::Analytics::Sdk
