/*
 * Routes each message to the observer list kept under its exact type; the first subscription to a
 * type creates that list.
 */
#include "engine/reactive/MessageBroker.h"

namespace engine::reactive {

MessageBroker& MessageBroker::Default() {
  static MessageBroker broker;
  return broker;
}

void MessageBroker::PublishMessage(std::type_index type, const void* message) {
  // Looks up without inserting, so publishing a type nobody has received adds no channel.
  auto it = channels_.find(type);
  if (it != channels_.end()) it->second->Next(message);
}

Subscription MessageBroker::ReceiveMessages(std::type_index type, Observer<const void*> observer) {
  auto& channel = channels_[type];
  if (!channel) channel = std::make_shared<detail::ObserverList<const void*>>();
  return channel->Add(std::move(observer));
}

}  // namespace engine::reactive
