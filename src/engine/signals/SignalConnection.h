#pragma once
// engine::signals::SignalConnection: the RAII token of a lambda subscription (SignalBus::Connect).
// The handler stays subscribed while the token lives; destroying the token, assigning over it or
// calling Disconnect() removes it (safe during a fire of that signal: the handler is not called
// later in that fire). A token may outlive its bus: it then does nothing.
#include <cstdint>
#include <memory>

namespace engine::signals {

namespace detail {
class SignalDeclaration;
}  // namespace detail

class SignalConnection {
 public:
  SignalConnection() = default;
  ~SignalConnection() { Disconnect(); }
  SignalConnection(SignalConnection&& other) noexcept;
  SignalConnection& operator=(SignalConnection&& other) noexcept;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

  void Disconnect();
  bool Connected() const;

 private:
  friend class SignalBus;
  SignalConnection(std::weak_ptr<detail::SignalDeclaration> declaration, std::uint64_t id)
      : declaration_(std::move(declaration)), id_(id) {}

  std::weak_ptr<detail::SignalDeclaration> declaration_;
  std::uint64_t id_ = 0;
};

}  // namespace engine::signals
