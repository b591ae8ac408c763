// Above the runtime, subscriptions end through scoped tokens: signal subscriptions through
// engine::signals::SignalSubscriptions (one Clear() in OnDisable), callback-list listeners through
// engine::Listening (one Reset()). Never by hand: a hand-written TryUnsubscribe paired with each
// Subscribe, or a callback id kept in a member and handed back to the list's Remove. A pair that
// drifts apart (a subscription added, its removal forgotten, or a removal from a list whose owner
// has gone) leaves a dangling handler behind or writes into freed memory. A scoped token of its own
// (one that ends its callback when it goes) marks its id with "// a token's own id".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A signal subscription ended by hand.
bool EndsASubscriptionByHand(const std::string& line) {
  return line.find("->TryUnsubscribe<") != std::string::npos ||
         line.find(".TryUnsubscribe<") != std::string::npos;
}

// A member (or field) that keeps the id a callback list handed out, to remove the callback later.
bool KeepsACallbackId(const std::string& line) {
  static const std::regex member(
      R"(^\s*(?:[\w:<>,*\s]*::)?(?:CallbackId|ListenerId|HandlerId|Token)\s+[A-Za-z_]\w*\s*(?:=\s*0\s*|\{\s*0?\s*\}\s*)?;)");
  return std::regex_search(line, member);
}

TEST(ScopedSubscriptionTest, ThePatternsAreRecognised) {
  struct Case {
    const char* line;
    bool handUnsubscribe;
    bool keptId;
  };
  const Case cases[] = {
      {"  _signalBus->TryUnsubscribe<LevelStartSignal, &Me::Start>(this);", true, false},
      {"  bus.TryUnsubscribe<LevelFailSignal, &Me::Stop>(this);", true, false},
      {"  subscriptions_.Subscribe<LevelStartSignal, &Me::Start>(*_signalBus, this);", false, false},
      {"  CallbackList<Qorvex::PathCreator::Block*>::Token _listener = 0;", false, true},
      {"  Qorvex::PathCreator::CallbackList<>::Token endToken_ = 0;", false, true},
      {"  engine::ui::ListenerId listener_ = 0;", false, true},
      {"    engine::ui::ListenerId id;", false, true},
      {"  engine::CallbackId id_{};", false, true},
      {"  HandlerId second = 0;", false, true},
      {"  using Token = engine::CallbackId;", false, false},
      {"  HandlerId OnPropertyChanged(ChangedHandler handler);", false, false},
      {"  engine::Listening listening_;  // to the drop's onSatisfied", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndsASubscriptionByHand(c.line), c.handUnsubscribe) << c.line;
    EXPECT_EQ(KeepsACallbackId(c.line), c.keptId) << c.line;
  }
}

TEST(ScopedSubscriptionTest, NothingAboveTheRuntimeEndsASubscriptionByHand) {
  const fs::path src = fs::path(FAREBOLT_SOURCE_DIR) / "src";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& file = entry.path();
    const std::string ext = file.extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (fs::relative(file, src).begin()->string() == "engine") continue;
    ++files;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string where = fs::relative(file, src).string() + ":" + std::to_string(number);
      if (EndsASubscriptionByHand(line))
        ADD_FAILURE() << where
                      << ": ends a subscription by hand; keep it in a SignalSubscriptions and Clear() it";
      if (ext == ".h" && KeepsACallbackId(line) && line.find("// a token's own id") == std::string::npos)
        ADD_FAILURE() << where << ": keeps a callback id to remove by hand: " << line
                      << "\n  keep an engine::Listening token instead and Reset() it";
    }
  }
  EXPECT_GT(files, 200);  // the sources were found
}

}  // namespace
