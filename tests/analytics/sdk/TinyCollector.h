#pragma once
// TinyCollector: an HTTP collector for tests, on 127.0.0.1 at a free port, served by a thread of its
// own. Every POST gets the next status of its script (200 once the script is used up) and is written
// down with its body. One request per connection.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class TinyCollector {
 public:
  struct Request {
    int status = 0;
    std::string body;
  };

  explicit TinyCollector(std::vector<int> script = {});
  ~TinyCollector();
  TinyCollector(const TinyCollector&) = delete;
  TinyCollector& operator=(const TinyCollector&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  std::vector<Request> Requests() const;

 private:
  void Serve();
  void Answer(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::vector<int> script_;
  std::size_t next_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};

// A URL at which nothing listens (a port that was just free).
std::string UnusedUrl();

}  // namespace test
