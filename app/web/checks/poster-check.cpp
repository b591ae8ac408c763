// The browser poster (analytics/sdk/web/HttpPoster.cpp) against a stand-in XMLHttpRequest under
// node (fake-xhr.js): what reaches the request, how answers, failures and time-outs come back, and
// that a request abandoned in flight may still be answered safely. Exits 1 naming what failed.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "analytics/sdk/HttpPoster.h"

using Tervalo::Analytics::Sdk::HttpPoster;

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
  }
}

EM_JS(int, Requests, (), { return fakeXhr.requests.length; });
EM_JS(void, Answer, (int index, int status), { fakeXhr.answer(index, status); });
EM_JS(void, FailNetwork, (int index), { fakeXhr.fail(index); });
EM_JS(void, TimeOut, (int index), { fakeXhr.timeOut(index); });
EM_JS(int, RequestIs, (int index, const char* method, const char* url, const char* body, int timeout), {
  var xhr = fakeXhr.requests[index];
  return xhr.method == UTF8ToString(method) && xhr.url == UTF8ToString(url) &&
         xhr.body == UTF8ToString(body) && xhr.headers['Content-Type'] == 'application/json' &&
         typeof xhr.async == 'boolean' && xhr.async && xhr.timeout == timeout;
});

void RequestCarriesTheBatch() {
  HttpPoster poster(7);
  poster.Post("https://collector.test/v1/events", R"({"events":[1,2]})");
  Check(poster.Busy(), "busy while the request is in flight");
  Check(!poster.Poll().has_value(), "no result before the answer");
  Check(Requests() == 1 &&
            RequestIs(0, "POST", "https://collector.test/v1/events", R"({"events":[1,2]})", 7000),
        "one asynchronous POST with the body, the JSON content type and the time-out");
  Answer(0, 204);
  const std::optional<HttpPoster::Result> result = poster.Poll();
  Check(result && result->accepted && result->status == 204 && result->error.empty(),
        "a 2xx answer is accepted");
  Check(!poster.Busy() && !poster.Poll().has_value(), "idle once the result is taken");
}

void FailuresAreNotAccepted() {
  struct Case {
    const char* name;
    void (*finish)(int index);
    long status;
    const char* error;
  } cases[] = {
      {"HTTP 503", [](int i) { Answer(i, 503); }, 503, "HTTP 503"},
      {"HTTP 302", [](int i) { Answer(i, 302); }, 302, "HTTP 302"},
      {"network error", [](int i) { FailNetwork(i); }, 0, "no answer"},
      {"time-out", [](int i) { TimeOut(i); }, 0, "no answer"},
  };
  for (const Case& c : cases) {
    HttpPoster poster;
    poster.Post("https://collector.test/", "{}");
    c.finish(Requests() - 1);
    const std::optional<HttpPoster::Result> result = poster.Poll();
    Check(result && !result->accepted && result->status == c.status && result->error.rfind(c.error, 0) == 0,
          std::string(c.name) + ": not accepted, with its status and reason (got \"" +
              (result ? result->error : "nothing") + "\")");
  }
}

// The browser answers a request nobody waits for any more: nothing may read freed memory (the
// check runs under node's wasm bounds, and the poster's next request must be clean).
void AbandonedRequestsMayStillBeAnswered() {
  int first = 0;
  {
    HttpPoster poster;
    poster.Post("https://collector.test/", R"({"a":1})");
    first = Requests() - 1;
    poster.Cancel();
    Check(!poster.Busy(), "idle after Cancel");
    poster.Post("https://collector.test/", R"({"b":2})");
    Answer(first, 200);
    Check(!poster.Poll().has_value(), "the abandoned request's answer is not the new request's");
    Answer(Requests() - 1, 200);
    const std::optional<HttpPoster::Result> result = poster.Poll();
    Check(result && result->accepted, "the new request's own answer arrives");
    poster.Post("https://collector.test/", R"({"c":3})");
  }  // destroyed in flight
  FailNetwork(Requests() - 1);
}

}  // namespace

int main() {
  // The fake answers arrive inside main; a callback would otherwise end the runtime, as the last
  // piece of work of a program whose main has returned.
  EM_ASM(runtimeKeepalivePush());
  RequestCarriesTheBatch();
  FailuresAreNotAccepted();
  AbandonedRequestsMayStillBeAnswered();
  EM_ASM(runtimeKeepalivePop());
  std::printf("%s (%d failed)\n", failures ? "poster check FAILED" : "poster check passed", failures);
  return failures ? 1 : 0;
}
