#pragma once
// engine::reactive::MessageBroker: the in-process IMessageBroker, one subscriber list per message
// type. MessageBroker::Default() is the program-wide instance that installers bind for code that
// asks for the broker interface; tests make their own.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/reactive/IMessageBroker.h"
#include "engine/reactive/detail/ObserverList.h"

namespace engine::reactive {

class MessageBroker final : public IMessageBroker {
 public:
  MessageBroker() = default;
  MessageBroker(const MessageBroker&) = delete;
  MessageBroker& operator=(const MessageBroker&) = delete;

  static MessageBroker& Default();

 protected:
  void PublishMessage(std::type_index type, const void* message) override;
  Subscription ReceiveMessages(std::type_index type, Observer<const void*> observer) override;

 private:
  std::unordered_map<std::type_index, std::shared_ptr<detail::ObserverList<const void*>>> channels_;
};

}  // namespace engine::reactive
