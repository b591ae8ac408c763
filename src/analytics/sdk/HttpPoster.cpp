/*
 * Keeps at most one libcurl easy handle on a multi handle that lives as long as the poster. Post
 * fills the easy handle and adds it, Poll moves the transfer on and turns libcurl's completion
 * message into a Result, and Cancel frees the handle and its headers. easy_ is the whole busy
 * state: Post sets it last and Cancel clears it. Poll cancels before it returns a result, so the
 * next Post can follow at once.
 */
#include "analytics/sdk/HttpPoster.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace Tervalo::Analytics::Sdk {
namespace {

void GlobalInit() {
  // curl_global_init is for the whole process, so however many posters are made, it runs once,
  // before the first multi handle.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The collector's answer body is not needed; this keeps libcurl from printing it.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }
CURL* Easy(void* p) { return static_cast<CURL*>(p); }

}  // namespace

HttpPoster::HttpPoster(long timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {
  GlobalInit();
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("TERVALO ANALYTICS: libcurl could not make a multi handle");
}

HttpPoster::~HttpPoster() {
  Cancel();
  curl_multi_cleanup(Multi(multi_));
}

void HttpPoster::Post(const std::string& url, std::string body) {
  if (Busy())
    throw std::logic_error("HttpPoster::Post: a request is still in flight; Poll until it finishes");
  // libcurl does not copy CURLOPT_POSTFIELDS, so the bytes must stay in a member until the
  // transfer ends.
  body_ = std::move(body);
  CURL* easy = curl_easy_init();
  headers_ = curl_slist_append(nullptr, "Content-Type: application/json");
  // No "Expect: 100-continue" round trip before large batches.
  headers_ = curl_slist_append(static_cast<curl_slist*>(headers_), "Expect:");
  errorBuffer_[0] = '\0';
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body_.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds_);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 5L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_multi_add_handle(Multi(multi_), easy);
  easy_ = easy;
}

std::optional<HttpPoster::Result> HttpPoster::Poll() {
  if (!Busy()) return std::nullopt;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != Easy(easy_)) continue;
    Result result;
    // The message does not survive the handle's removal, so its code is copied before Cancel.
    const CURLcode code = message->data.result;
    curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &result.status);
    // A failed transfer reports libcurl's detailed text, or the general one for the code when the
    // buffer is empty. Otherwise the status decides: 204 is accepted, while 302 gives "HTTP 302",
    // as redirects are not followed.
    if (code != CURLE_OK)
      result.error = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);
    else if (result.status < 200 || result.status > 299)
      result.error = "HTTP " + std::to_string(result.status);
    result.accepted = result.error.empty();
    Cancel();
    return result;
  }
  return std::nullopt;
}

void HttpPoster::Wait(int milliseconds) {
  if (Busy()) curl_multi_poll(Multi(multi_), nullptr, 0, milliseconds, nullptr);
}

void HttpPoster::Cancel() {
  if (easy_) {
    // The easy handle leaves the multi handle before it is freed, and the header list goes last
    // because the transfer reads it.
    curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    curl_easy_cleanup(Easy(easy_));
    easy_ = nullptr;
  }
  if (headers_) {
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = nullptr;
  }
}

}  // namespace Tervalo::Analytics::Sdk
