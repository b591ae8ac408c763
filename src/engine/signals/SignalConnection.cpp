/*
 * Moves and ends lambda subscriptions, each held as a weak reference to the declaration plus a
 * handler id; a move hands both over and leaves the source empty.
 */
#include "engine/signals/SignalConnection.h"

#include "engine/signals/detail/SignalDeclaration.h"

namespace engine::signals {

SignalConnection::SignalConnection(SignalConnection&& other) noexcept
    : declaration_(std::move(other.declaration_)), id_(other.id_) {
  other.id_ = 0;
}

SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
  // Without this test a self-assignment would disconnect the very handler it has to keep.
  if (this != &other) {
    Disconnect();
    declaration_ = std::move(other.declaration_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void SignalConnection::Disconnect() {
  if (auto declaration = declaration_.lock()) declaration->RemoveId(id_);
  declaration_.reset();
  id_ = 0;
}

bool SignalConnection::Connected() const {
  auto declaration = declaration_.lock();
  return declaration && declaration->HasId(id_);
}

}  // namespace engine::signals
