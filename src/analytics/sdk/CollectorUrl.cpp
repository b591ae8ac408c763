#include "analytics/sdk/CollectorUrl.h"

#include <curl/curl.h>

#include <memory>

namespace Tervalo::Analytics::Sdk {
namespace {

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string out(text);
  curl_free(text);
  return out;
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "[::1]" || host == "::1" || host.starts_with("127.");
}

}  // namespace

std::optional<CollectorUrl> CollectorUrl::Parse(std::string_view text, std::string& error) {
  std::unique_ptr<CURLU, UrlFree> url(curl_url());
  const std::string full(text);
  if (!url || curl_url_set(url.get(), CURLUPART_URL, full.c_str(), 0) != CURLUE_OK) {
    error = "the collector URL is not a valid absolute URL";
    return std::nullopt;
  }
  const std::string scheme = Part(url.get(), CURLUPART_SCHEME);
  const std::string host = Part(url.get(), CURLUPART_HOST);
  const std::string port = Part(url.get(), CURLUPART_PORT);
  const std::string path = Part(url.get(), CURLUPART_PATH);
  CollectorUrl out;
  out.full_ = full;
  out.display_ = scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
  if (scheme != "https" && scheme != "http") {
    error = "the collector URL " + out.display_ + " is neither https nor http";
    return std::nullopt;
  }
  if (scheme == "http" && !IsLoopback(host)) {
    error = "the collector URL " + out.display_ + " is plain http to another machine; use https";
    return std::nullopt;
  }
  return out;
}

}  // namespace Tervalo::Analytics::Sdk
