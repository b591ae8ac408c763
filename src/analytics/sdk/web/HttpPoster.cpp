// The browser build's poster: one POST at a time over emscripten_fetch (the browser's
// XMLHttpRequest). The browser does the network work between frames and calls back on the main
// thread; Poll() only reads what the callback left, so the frame never waits. Wait() cannot block
// the page's only thread and returns at once.
//
// emscripten_fetch_close() on a request still in flight frees it while the browser may still
// answer into it, so an abandoned request (Cancel, or the poster destroyed) is never closed by the
// poster: it is marked, and its own callback closes and frees it when the browser is done (at the
// latest at the timeout).
// Where there is no XMLHttpRequest (node) a POST ends at once as not accepted, as when offline.
#include "analytics/sdk/HttpPoster.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Tervalo::Analytics::Sdk {
namespace {

EM_JS(int, farebolt_has_xhr, (), { return typeof XMLHttpRequest != 'undefined' ? 1 : 0; });

struct Request {
  std::string body;
  bool done = false;
  bool abandoned = false;
  HttpPoster::Result result;
};

Request* Of(void* p) { return static_cast<Request*>(p); }

// Both callbacks: the request's outcome, or the end of one that nobody waits for any more.
void Finish(emscripten_fetch_t* fetch, bool answered) {
  Request* request = Of(fetch->userData);
  if (!request->abandoned) {
    HttpPoster::Result& result = request->result;
    result.status = answered || fetch->readyState == 4 ? fetch->status : 0;
    if (result.status >= 200 && result.status <= 299)
      result.error.clear();
    else if (result.status != 0)
      result.error = "HTTP " + std::to_string(result.status);
    else
      result.error = "no answer (offline, refused, blocked by the browser or timed out)";
    result.accepted = result.error.empty();
    request->done = true;
  }
  // Closing a fetch whose ready state the browser's last event did not update (a time-out) would
  // report it as failed once more, from inside this callback: nobody is to be called any more.
  fetch->__attributes.onsuccess = nullptr;
  fetch->__attributes.onerror = nullptr;
  emscripten_fetch_close(fetch);
  if (request->abandoned) delete request;
}

void Succeeded(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Finish(fetch, false); }

}  // namespace

// The browser has one HTTP stack, so the library name the desktop build loads is not needed here.
HttpPoster::HttpPoster(long timeoutSeconds, const std::string&) : timeoutSeconds_(timeoutSeconds) {}

HttpPoster::~HttpPoster() { Cancel(); }

void HttpPoster::Post(const std::string& url, std::string body) {
  if (Busy())
    throw std::logic_error("HttpPoster::Post: a request is still in flight; Poll until it finishes");
  auto* request = new Request;
  request->body = std::move(body);
  easy_ = request;
  if (!farebolt_has_xhr()) {
    request->result = {false, 0, "no network in this runtime (no XMLHttpRequest)"};
    request->done = true;
    return;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "POST");
  static const char* const kHeaders[] = {"Content-Type", "application/json", nullptr};
  attributes.requestHeaders = kHeaders;
  attributes.requestData = request->body.data();
  attributes.requestDataSize = request->body.size();
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds_) * 1000;
  attributes.userData = request;
  attributes.onsuccess = &Succeeded;
  attributes.onerror = &Failed;
  // The callbacks may run before this returns (a browser that refuses the request at once).
  emscripten_fetch(&attributes, url.c_str());
}

std::optional<HttpPoster::Result> HttpPoster::Poll() {
  Request* request = Of(easy_);
  if (!request || !request->done) return std::nullopt;
  Result result = std::move(request->result);
  delete request;
  easy_ = nullptr;
  return result;
}

void HttpPoster::Wait(int) {}

void HttpPoster::Cancel() {
  Request* request = Of(easy_);
  if (!request) return;
  easy_ = nullptr;
  if (request->done)
    delete request;
  else
    request->abandoned = true;  // freed by its callback
}

}  // namespace Tervalo::Analytics::Sdk
