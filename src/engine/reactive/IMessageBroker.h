#pragma once
// engine::reactive::IMessageBroker: publish a message by its type; receive the messages of a type as
// an observable. Delivery is synchronous: every receiver of T has run when Publish<T> returns, in
// subscription order. A message nobody receives is dropped. Types are matched exactly (a derived
// type is a different channel).
#include <typeindex>
#include <typeinfo>

#include "engine/reactive/IObservable.h"

namespace engine::reactive {

class IMessageBroker {
 public:
  virtual ~IMessageBroker() = default;

  template <class T>
  void Publish(const T& message) {
    PublishMessage(std::type_index(typeid(T)), &message);
  }

  // The broker must outlive the call to Subscribe on the result (not the subscription).
  template <class T>
  Observable<T> Receive() {
    return Observable<T>([this](Observer<T> observer) {
      return ReceiveMessages(std::type_index(typeid(T)),
                             Observer<const void*>{[next = std::move(observer.onNext)](const void* const& m) {
                                                     if (next) next(*static_cast<const T*>(m));
                                                   },
                                                   std::move(observer.onCompleted)});
    });
  }

 protected:
  virtual void PublishMessage(std::type_index type, const void* message) = 0;
  virtual Subscription ReceiveMessages(std::type_index type, Observer<const void*> observer) = 0;
};

}  // namespace engine::reactive
