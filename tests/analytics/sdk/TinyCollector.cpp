/*
 * Runs a small HTTP server on a thread of its own, for tests that need a collector with scripted
 * answers. The constructor opens the listening socket and starts Serve, which accepts one
 * connection at a time and hands it to Answer. Answer reads the request, takes the next status
 * from the script, stores the record and replies. The records and the script position are guarded
 * by mutex_, while stop_ is atomic and ends the loop.
 */
#include "TinyCollector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace test {
namespace {

int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
  address.sin_port = 0;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 8) != 0)
    throw std::runtime_error("TinyCollector: cannot listen on 127.0.0.1");
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

TinyCollector::TinyCollector(std::vector<int> script) : script_(std::move(script)) {
  // The socket listens before the thread starts, so a client may connect as soon as the
  // constructor returns; its connection waits in the backlog.
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Serve(); });
}

TinyCollector::~TinyCollector() {
  // Serve sees the flag within about 20 ms when idle. The join has to come before the close, or
  // the thread could still be using the descriptor.
  stop_ = true;
  thread_.join();
  ::close(listener_);
}

std::vector<TinyCollector::Request> TinyCollector::Requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so a test can walk through it while the server adds more.
  return requests_;
}

void TinyCollector::Serve() {
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    ::close(connection);
  }
}

void TinyCollector::Answer(int connection) {
  std::string request;
  char buffer[4096];
  std::size_t headerEnd = std::string::npos;
  std::size_t bodyLength = 0;
  while (true) {
    pollfd readable{connection, POLLIN, 0};
    // A client that stays silent for 2 seconds, or hangs up early, gets no answer, leaves no
    // record and uses up no status.
    if (::poll(&readable, 1, 2000) <= 0) return;
    const auto n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
    // A read can end anywhere, even inside the blank line, so the search runs over what has
    // arrived so far. The length is looked up once, when the header is complete, and stays 0
    // without that field.
    if (headerEnd == std::string::npos && (headerEnd = request.find("\r\n\r\n")) != std::string::npos) {
      const auto at = request.find("Content-Length:");
      if (at != std::string::npos && at < headerEnd)
        bodyLength = std::strtoul(request.c_str() + at + 15, nullptr, 10);
    }
    // The 4 is the blank line's length: with the header ending at 120 and a body of 50, 174 bytes
    // are needed.
    if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + bodyLength) break;
  }
  Request record;
  record.body = request.substr(headerEnd + 4, bodyLength);
  {
    // Written down before the answer goes out, so a client that has its answer finds the record.
    std::lock_guard lock(mutex_);
    // With the script {500}, the first request gets 500 and later ones 200.
    record.status = next_ < script_.size() ? script_[next_] : 200;
    ++next_;
    requests_.push_back(record);
  }
  // Connection: close matches Serve, which closes the socket after one answer.
  const std::string answer = "HTTP/1.1 " + std::to_string(record.status) +
                             (record.status == 200 ? " OK" : " Error") +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
}

std::string UnusedUrl() {
  int port = 0;
  // Listening serves only to learn a free port number; once it is closed again, connecting there
  // is refused.
  const int fd = ListenOnLoopback(port);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(port) + "/collect";
}

}  // namespace test
