/*
 * Runs a POST as a libcurl easy handle attached to a multi handle, calling libcurl through a table
 * of function pointers filled by dlsym. The constructor gets that table and makes the multi
 * handle, Post builds and attaches the request, and Poll moves it forward and turns its end into a
 * Result. easy_ marks the request in flight: Post sets it, and Cancel clears it after a result, on
 * abandonment or at destruction. The body, header list and error buffer are members because
 * libcurl reads or writes them until the request is detached.
 */
#include "analytics/sdk/HttpPoster.h"

// The calls go through pointers looked up at run time: no macro may stand in for them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <mutex>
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

// One pointer for each name in the list above, typed from the curl header's own declaration, so a
// call with the wrong arguments still fails to compile.
struct CurlApi {
#define TERVALO_CURL_POINTER(name) decltype(&::name) name = nullptr;
  TERVALO_CURL_FUNCTIONS(TERVALO_CURL_POINTER)
#undef TERVALO_CURL_POINTER
};

// The pointers in `api` may be used only while `failure` is empty; a failed load can leave some of
// them null.
struct LoadedCurl {
  CurlApi api;
  std::string failure;  // empty when every function was found
};

// The library handle is not closed after a successful load, since the pointers taken from it must
// stay valid for later posters.
LoadedCurl Open(const std::string& file) {
  LoadedCurl loaded;
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    // dlerror may return null, and a std::string cannot be built from that.
    const char* why = dlerror();
    loaded.failure = why ? why : file + ": not found";
    return loaded;
  }
// The first missing name ends Open with that name in the message, so curl_global_init below runs
// only with a complete table.
#define TERVALO_CURL_RESOLVE(name)                                                      \
  loaded.api.name = reinterpret_cast<decltype(loaded.api.name)>(dlsym(library, #name)); \
  if (!loaded.api.name) {                                                               \
    loaded.failure = "it has no " #name " (libcurl 7.66 or later is needed)";           \
    return loaded;                                                                      \
  }
  TERVALO_CURL_FUNCTIONS(TERVALO_CURL_RESOLVE)
#undef TERVALO_CURL_RESOLVE
  loaded.api.curl_global_init(CURL_GLOBAL_DEFAULT);
  return loaded;
}

// Null, with the reason in `error`, when the library cannot be opened. Each name is tried once.
const CurlApi* LoadCurl(const std::string& file, std::string& error) {
  // The lock covers both the lookup and the load, so two callers cannot open and initialise the
  // same library at once.
  static std::mutex lock;
  static std::map<std::string, LoadedCurl> libraries;
  std::lock_guard held(lock);
  auto found = libraries.find(file);
  // A failed load is stored too, so asking again for that name returns the same error without
  // another dlopen. Map entries do not move when others are added, which keeps the returned
  // pointer valid in every poster that holds it.
  if (found == libraries.end()) found = libraries.emplace(file, Open(file)).first;
  error = found->second.failure;
  return error.empty() ? &found->second.api : nullptr;
}

// The functions of the library a poster was made with.
const CurlApi& Curl(const void* api) { return *static_cast<const CurlApi*>(api); }

// The collector's answer body is not needed; this keeps libcurl from printing it.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }
CURL* Easy(void* p) { return static_cast<CURL*>(p); }

}  // namespace

// When this throws, the destructor does not run; at both throws there is no multi handle or
// request to release.
HttpPoster::HttpPoster(long timeoutSeconds, const std::string& library) : timeoutSeconds_(timeoutSeconds) {
  std::string error;
  api_ = LoadCurl(library, error);
  if (!api_) throw std::runtime_error("libcurl could not be loaded from " + library + " (" + error + ")");
  multi_ = Curl(api_).curl_multi_init();
  if (!multi_) throw std::runtime_error("libcurl could not make a multi handle");
}

HttpPoster::~HttpPoster() {
  // The easy handle must leave the multi handle before the latter is cleaned up.
  Cancel();
  Curl(api_).curl_multi_cleanup(Multi(multi_));
}

void HttpPoster::Post(const std::string& url, std::string body) {
  // Checked before anything changes, because replacing body_ now would pull the bytes from under
  // the running request.
  if (Busy())
    throw std::logic_error("HttpPoster::Post: a request is still in flight; Poll until it finishes");
  body_ = std::move(body);
  CURL* easy = Curl(api_).curl_easy_init();
  headers_ = Curl(api_).curl_slist_append(nullptr, "Content-Type: application/json");
  // No "Expect: 100-continue" round trip before large batches.
  headers_ = Curl(api_).curl_slist_append(static_cast<curl_slist*>(headers_), "Expect:");
  errorBuffer_[0] = '\0';
  Curl(api_).curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  Curl(api_).curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // libcurl keeps this pointer and does not copy the bytes, so body_ must stay untouched until the
  // handle is removed.
  Curl(api_).curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.data());
  // With the size given, libcurl does not look for a terminating zero to find the body's end.
  Curl(api_).curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  Curl(api_).curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
  Curl(api_).curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  Curl(api_).curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  Curl(api_).curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds_);
  Curl(api_).curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 5L);
  // Keeps libcurl from using signals for its timeouts, which would act on the whole process.
  Curl(api_).curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  Curl(api_).curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Attaching only queues the request; its network work is done by the curl_multi_perform calls in
  // Poll.
  Curl(api_).curl_multi_add_handle(Multi(multi_), easy);
  easy_ = easy;
}

std::optional<HttpPoster::Result> HttpPoster::Poll() {
  if (!Busy()) return std::nullopt;
  int running = 0;
  Curl(api_).curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  // Perform reports no outcome for a single request, so the finished one is looked for among the
  // multi handle's messages.
  while (CURLMsg* message = Curl(api_).curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != Easy(easy_)) continue;
    Result result;
    // Copied out now because the message is no longer valid once Cancel removes the handle.
    const CURLcode code = message->data.result;
    Curl(api_).curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &result.status);
    // A transfer error outranks the status: an answer that starts with 200 and then times out is
    // not accepted, though its status stays 200. Redirects are not followed, so a 302 ends as
    // "HTTP 302". If libcurl left the buffer empty, its general text for the code is used.
    if (code != CURLE_OK)
      result.error = errorBuffer_[0] ? errorBuffer_ : Curl(api_).curl_easy_strerror(code);
    else if (result.status < 200 || result.status > 299)
      result.error = "HTTP " + std::to_string(result.status);
    result.accepted = result.error.empty();
    // Frees the finished request, so Busy() is already false when the caller sees the result and
    // may Post again.
    Cancel();
    return result;
  }
  return std::nullopt;
}

void HttpPoster::Wait(int milliseconds) {
  // Returns at once when idle. It only waits for activity; the outcome still has to be fetched
  // with Poll.
  if (Busy()) Curl(api_).curl_multi_poll(Multi(multi_), nullptr, 0, milliseconds, nullptr);
}

void HttpPoster::Cancel() {
  if (easy_) {
    // The order matters: detach, clean up the easy handle, then free the header list it points to.
    // Nulling both pointers makes a second call harmless.
    Curl(api_).curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    Curl(api_).curl_easy_cleanup(Easy(easy_));
    easy_ = nullptr;
  }
  if (headers_) {
    Curl(api_).curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = nullptr;
  }
}

}  // namespace Tervalo::Analytics::Sdk
