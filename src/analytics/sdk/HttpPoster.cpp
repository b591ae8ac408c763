#include "analytics/sdk/HttpPoster.h"

// The calls go through pointers looked up at run time: no macro may stand in for them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace Tervalo::Analytics::Sdk {
namespace {

// libcurl is opened when the first poster is made, that is only when a collector is set: a game
// without one never maps libcurl and its TLS, LDAP and Kerberos libraries.
#define TERVALO_CURL_FUNCTIONS(X) \
  X(curl_global_init)             \
  X(curl_multi_init)              \
  X(curl_multi_cleanup)           \
  X(curl_multi_add_handle)        \
  X(curl_multi_remove_handle)     \
  X(curl_multi_perform)           \
  X(curl_multi_info_read)         \
  X(curl_multi_poll)              \
  X(curl_easy_init)               \
  X(curl_easy_cleanup)            \
  X(curl_easy_setopt)             \
  X(curl_easy_getinfo)            \
  X(curl_easy_strerror)           \
  X(curl_slist_append)            \
  X(curl_slist_free_all)

struct CurlApi {
#define TERVALO_CURL_POINTER(name) decltype(&::name) name = nullptr;
  TERVALO_CURL_FUNCTIONS(TERVALO_CURL_POINTER)
#undef TERVALO_CURL_POINTER
};

// Null, with the reason in `error`, when libcurl cannot be opened.
const CurlApi* LoadCurl(std::string& error) {
  static CurlApi api;
  static std::string failure;
  static const bool loaded = [] {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      failure = std::string("libcurl.so.4: ") + (why ? why : "not found");
      return false;
    }
#define TERVALO_CURL_RESOLVE(name)                                        \
  api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name)); \
  if (!api.name) {                                                        \
    failure = "libcurl has no " #name;                                    \
    return false;                                                         \
  }
    TERVALO_CURL_FUNCTIONS(TERVALO_CURL_RESOLVE)
#undef TERVALO_CURL_RESOLVE
    api.curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  error = failure;
  return loaded ? &api : nullptr;
}

// Loaded by the time a poster exists: its constructor loads it or throws.
const CurlApi& Curl() {
  std::string error;
  return *LoadCurl(error);
}

// The collector's answer body is not needed; this keeps libcurl from printing it.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }
CURL* Easy(void* p) { return static_cast<CURL*>(p); }

}  // namespace

HttpPoster::HttpPoster(long timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
  std::string error;
  if (!LoadCurl(error))
    throw std::runtime_error("TERVALO ANALYTICS: libcurl could not be loaded (" + error + ")");
  multi_ = Curl().curl_multi_init();
  if (!multi_) throw std::runtime_error("TERVALO ANALYTICS: libcurl could not make a multi handle");
}

HttpPoster::~HttpPoster() {
  Cancel();
  Curl().curl_multi_cleanup(Multi(multi_));
}

void HttpPoster::Post(const std::string& url, std::string body) {
  if (Busy())
    throw std::logic_error("HttpPoster::Post: a request is still in flight; Poll until it finishes");
  body_ = std::move(body);
  CURL* easy = Curl().curl_easy_init();
  headers_ = Curl().curl_slist_append(nullptr, "Content-Type: application/json");
  // No "Expect: 100-continue" round trip before large batches.
  headers_ = Curl().curl_slist_append(static_cast<curl_slist*>(headers_), "Expect:");
  errorBuffer_[0] = '\0';
  Curl().curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  Curl().curl_easy_setopt(easy, CURLOPT_POST, 1L);
  Curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.data());
  Curl().curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  Curl().curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
  Curl().curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  Curl().curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  Curl().curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds_);
  Curl().curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 5L);
  Curl().curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().curl_multi_add_handle(Multi(multi_), easy);
  easy_ = easy;
}

std::optional<HttpPoster::Result> HttpPoster::Poll() {
  if (!Busy()) return std::nullopt;
  int running = 0;
  Curl().curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = Curl().curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != Easy(easy_)) continue;
    Result result;
    const CURLcode code = message->data.result;
    Curl().curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK)
      result.error = errorBuffer_[0] ? errorBuffer_ : Curl().curl_easy_strerror(code);
    else if (result.status < 200 || result.status > 299)
      result.error = "HTTP " + std::to_string(result.status);
    result.accepted = result.error.empty();
    Cancel();
    return result;
  }
  return std::nullopt;
}

void HttpPoster::Wait(int milliseconds) {
  if (Busy()) Curl().curl_multi_poll(Multi(multi_), nullptr, 0, milliseconds, nullptr);
}

void HttpPoster::Cancel() {
  if (easy_) {
    Curl().curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    Curl().curl_easy_cleanup(Easy(easy_));
    easy_ = nullptr;
  }
  if (headers_) {
    Curl().curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = nullptr;
  }
}

}  // namespace Tervalo::Analytics::Sdk
