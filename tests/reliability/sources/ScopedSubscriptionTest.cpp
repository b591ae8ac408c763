// Behaviours end their signal subscriptions through engine::signals::SignalSubscriptions (one
// Clear() in OnDisable), never with hand-written TryUnsubscribe calls paired with each Subscribe:
// a pair that drifts apart (a subscription added, its unsubscribe forgotten) leaves a dangling
// handler behind on a bus that outlives the component.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ScopedSubscriptionTest, NoBehaviourPairsSubscribeWithAHandWrittenUnsubscribe) {
  const fs::path src = fs::path(FAREBOLT_SOURCE_DIR) / "src";
  int files = 0;
  for (const char* room : {"ui", "gameplay"})
    for (const auto& entry : fs::recursive_directory_iterator(src / room)) {
      if (entry.path().extension() != ".cpp") continue;
      ++files;
      std::ifstream in(entry.path());
      int number = 0;
      for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.find("->TryUnsubscribe<") != std::string::npos ||
            line.find(".TryUnsubscribe<") != std::string::npos)
          ADD_FAILURE() << fs::relative(entry.path(), src).string() << ":" << number
                        << ": ends a subscription by hand; keep it in a SignalSubscriptions and Clear() it";
      }
    }
  EXPECT_GT(files, 20);  // the sources were found
}

}  // namespace
