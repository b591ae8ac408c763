/*
 * Splits a collector address into scheme, host, port and path with plain string searches, then
 * decides whether the SDK may send to it. The full text is kept for the request, while a second
 * form is rebuilt from the parsed parts for messages.
 */
#include "analytics/sdk/CollectorUrl.h"

#include <algorithm>
#include <cctype>

namespace Tervalo::Analytics::Sdk {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned because std::tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

}  // namespace

// scheme "://" [userinfo "@"] host [":" port] [path] ["?" query] ["#" fragment]: the parts the
// SDK needs, read without a URL library (libcurl is opened only once a batch goes out).
std::optional<CollectorUrl> CollectorUrl::Parse(std::string_view text, std::string& error) {
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) {
    // The URL is not quoted here or in the host error, since it may hold a password; the later
    // errors quote display_ instead.
    error = "the collector URL is not an absolute URL (scheme://host/path)";
    return std::nullopt;
  }
  const std::string scheme = Lower(text.substr(0, schemeEnd));
  std::string_view rest = text.substr(schemeEnd + 3);
  // find gives npos when nothing matches, and min turns that into the whole length. Fragment and
  // query must go before the searches below, or "h?u=a@b" would yield the host "b".
  rest = rest.substr(0, std::min(rest.find('#'), rest.size()));
  rest = rest.substr(0, std::min(rest.find('?'), rest.size()));
  const std::size_t pathStart = std::min(rest.find('/'), rest.size());
  std::string_view authority = rest.substr(0, pathStart);
  const std::string_view path = rest.substr(pathStart);
  // The last "@" counts, so "me:a@b@host" leaves "host" even with an "@" in the password.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {  // an IPv6 address
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos)
      host = {};
    else {
      port = host.substr(close + 1);
      // The brackets stay on the host, as IsLoopback expects: "[::1]:8080" gives "[::1]" and
      // ":8080".
      host = host.substr(0, close + 1);
    }
  } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  // Both branches above leave the colon on the port. A bare "host:" ends up with an empty port,
  // which passes the digit check and is shown without a colon.
  if (port.starts_with(':')) port.remove_prefix(1);
  if (host.empty() ||
      !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
    error = "the collector URL has no usable host";
    return std::nullopt;
  }
  CollectorUrl out;
  out.full_ = std::string(text);
  // Scheme and host are shown in lower case, the path as typed, because paths can be
  // case-sensitive.
  out.display_ = scheme + "://" + Lower(host) + (port.empty() ? "" : ":" + std::string(port)) +
                 (path.empty() ? "/" : std::string(path));
  if (scheme != "https" && scheme != "http") {
    error = "the collector URL " + out.display_ + " is neither https nor http";
    return std::nullopt;
  }
  if (scheme == "http" && !IsLoopback(Lower(host))) {
    error = "the collector URL " + out.display_ + " is plain http to another machine; use https";
    return std::nullopt;
  }
  return out;
}

}  // namespace Tervalo::Analytics::Sdk
