/*
 * Checks a registry that keeps one service per type and a list of objects marked as
 * indestructible. Duplicates and failed lookups are reported as warnings that name the type, while
 * a null service raises an exception.
 */
#include "services/locator/ServiceLocator.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/TestWorld.h"

namespace fixtures {
// These types live in a named namespace because the warnings are compared with their qualified
// names, such as fixtures::Clock.
struct Clock {
  int ticks = 0;
};
struct Radio {};
}  // namespace fixtures

namespace {

using Tervalo::Lite::AntiPattern::ServiceLocator;

TEST(ServiceLocator, KeepsTheFirstServiceOfATypeAndWarnsAboutTheSecond) {
  engine::LogCapture log;
  ServiceLocator locator;
  auto first = std::make_shared<fixtures::Clock>();
  locator.RegisterService(first);
  locator.RegisterService(std::make_shared<fixtures::Clock>());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Service of type fixtures::Clock already registered!"));

  std::shared_ptr<fixtures::Clock> found;
  EXPECT_TRUE(locator.TryGetService(found));
  EXPECT_EQ(found, first);
}

TEST(ServiceLocator, AnUnregisteredTypeIsNotFoundAndWarned) {
  engine::LogCapture log;
  ServiceLocator locator;
  locator.RegisterService(std::make_shared<fixtures::Clock>());
  auto radio = std::make_shared<fixtures::Radio>();
  // Starts non-null, so the check below proves that a failed lookup clears the output and does not
  // leave the old pointer in it.
  std::shared_ptr<fixtures::Radio> found = radio;
  EXPECT_FALSE(locator.TryGetService(found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Service of type fixtures::Radio not found!"));
  EXPECT_THROW(locator.RegisterService(std::shared_ptr<fixtures::Radio>()), std::invalid_argument);
}

TEST(ServiceLocator, IndestructibleListHoldsEachObjectOnce) {
  test::TestWorld world;
  ServiceLocator locator;
  auto& a = world.Create("a");
  auto& b = world.Create("b");
  locator.AddToIndestructible(a);
  locator.AddToIndestructible(a);
  locator.AddToIndestructible(b);
  // Adding twice leaves one entry, and the order of adding is kept.
  EXPECT_EQ(locator.IndestructibleInstances(), (std::vector<engine::Handle>{a.GetHandle(), b.GetHandle()}));
  locator.RemoveFromNonDestroyable(a);
  // Removing an object that is no longer listed must leave the other entries alone.
  locator.RemoveFromNonDestroyable(a);
  EXPECT_EQ(locator.IndestructibleInstances(), (std::vector<engine::Handle>{b.GetHandle()}));
}

}  // namespace
