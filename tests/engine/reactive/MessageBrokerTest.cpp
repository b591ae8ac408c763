/*
 * Publishes messages of two types through a broker and checks that each reaches the receivers of
 * its own type until they dispose. A second test pins the default broker as one shared instance,
 * separate from a broker made locally.
 */
#include "engine/reactive/MessageBroker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::reactive::IMessageBroker;
using engine::reactive::MessageBroker;
using engine::reactive::Subscription;

struct LevelStarted {
  int level = 0;
};
struct Note {
  std::string text;
};

TEST(MessageBrokerTest, DeliversEachTypeToItsOwnReceiversUntilDisposed) {
  MessageBroker concrete;
  IMessageBroker& broker = concrete;
  std::vector<std::string> seen;
  broker.Publish(LevelStarted{1});  // nobody listens yet: dropped
  Subscription levels = broker.Receive<LevelStarted>().Subscribe(
      [&](const LevelStarted& m) { seen.push_back("level " + std::to_string(m.level)); });
  // A received stream takes the same operators as a Subject: level 2 fails the filter, while 3
  // becomes "big 30".
  Subscription bigLevels = broker.Receive<LevelStarted>()
                               .Where([](const LevelStarted& m) { return m.level > 2; })
                               .Select([](const LevelStarted& m) { return m.level * 10; })
                               .Subscribe([&](int v) { seen.push_back("big " + std::to_string(v)); });
  Subscription notes = broker.Receive<Note>().Subscribe([&](const Note& n) { seen.push_back(n.text); });

  broker.Publish(LevelStarted{2});
  broker.Publish(Note{"hello"});
  broker.Publish(LevelStarted{3});
  // Ends one receiver of the type and leaves the other, so level 4 yields "big 40" without a
  // "level 4".
  levels.Dispose();
  broker.Publish(LevelStarted{4});
  EXPECT_EQ(seen, (std::vector<std::string>{"level 2", "hello", "level 3", "big 30", "big 40"}));
}

TEST(MessageBrokerTest, TheDefaultBrokerIsOneInstance) {
  EXPECT_EQ(&MessageBroker::Default(), &MessageBroker::Default());
  int heard = 0;
  // The default broker outlives this test, so the handle must end the subscription before the
  // captured `heard` goes away.
  Subscription s = MessageBroker::Default().Receive<Note>().Subscribe([&](const Note&) { ++heard; });
  MessageBroker::Default().Publish(Note{"x"});
  MessageBroker other;
  other.Publish(Note{"y"});
  EXPECT_EQ(heard, 1);
}

}  // namespace
