/*
 * Checks how calls by name travel from JavaClass and JavaObject through a JavaBridge to a
 * registered implementation, and how their results and failures come back. The implementation is a
 * small counter class: it answers a static call, builds instances, and each instance dispatches
 * its methods through a table keyed by name and argument types. The fixture registers it and turns
 * recording on before any call, so the bridge's log can be compared whole. A handle made from a
 * name alone uses whichever bridge is installed when the call is made.
 */
#include "engine/bridge/JavaBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/bridge/BridgeError.h"
#include "engine/bridge/JavaBridgeScope.h"
#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaMethodTable.h"

namespace {

using namespace engine::bridge;

// A class made in the test: a counter built with a start value, with methods of every result kind.
class CounterClass final : public JavaClassImplementation {
 public:
  std::optional<JavaValue> CallStatic(std::string_view method, std::span<const JavaArg> args) override {
    // The type is checked before std::get, which would throw std::bad_variant_access on another
    // kind. Anything that doesn't match falls through to nullopt, which the caller sees as a
    // BridgeError.
    if (method == "describe" && args.size() == 1 && TypeOf(args[0]) == JavaType::String)
      return JavaValue("counter " + std::get<std::string>(args[0]));
    return std::nullopt;
  }
  std::optional<std::shared_ptr<JavaInstance>> Construct(std::span<const JavaArg> args) override {
    // One int is the only constructor; other arguments give nullopt, reported under the method
    // name "<init>".
    if (args.size() != 1 || TypeOf(args[0]) != JavaType::Int) return std::nullopt;
    return std::make_shared<Counter>(std::get<int>(args[0]));
  }

 private:
  struct Counter final : JavaInstance {
    explicit Counter(int start) : value(start) {
      // The table's closures hold `this`, so a Counter must not be copied or moved. make_shared
      // builds it in place and it is then handled by pointer.
      methods.Add("add", {JavaType::Int}, [this](std::span<const JavaArg> a) {
        value += std::get<int>(a[0]);
        return JavaValue(value);
      });
      // Dividing by 2.0f keeps the fraction: 7 gives 3.5, where integer division would give 3.
      methods.Add("half", {}, [this](auto) { return JavaValue(value / 2.0f); });
      methods.Add("isEven", {}, [this](auto) { return JavaValue(value % 2 == 0); });
      // An empty JavaValue is the void result, which matches a Call made without a result type.
      methods.Add("reset", {}, [this](auto) {
        value = 0;
        return JavaValue();
      });
    }
    std::optional<JavaValue> Call(std::string_view method, std::span<const JavaArg> args) override {
      return methods.Invoke(method, args);
    }
    int value;
    JavaMethodTable methods;
  };
};

constexpr const char* kCounter = "test.Counter";

class JavaBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    bridge.Register(kCounter, std::make_shared<CounterClass>());
    bridge.SetRecording(true);
  }
  JavaBridge bridge;
};

TEST_F(JavaBridgeTest, ConstructorsStaticAndInstanceCallsReturnEveryKind) {
  JavaClass cls(bridge, kCounter);
  EXPECT_EQ(cls.CallStatic<std::string>("describe", "a"), "counter a");

  JavaObject counter = cls.New(5);
  EXPECT_EQ(counter.Call<int>("add", 2), 7);
  EXPECT_FLOAT_EQ(counter.Call<float>("half"), 3.5f);
  EXPECT_FALSE(counter.Call<bool>("isEven"));
  counter.Call("reset");
  EXPECT_EQ(counter.Call<int>("add", 0), 0);

  // The log holds static calls, the construction and instance calls in the order made. The last
  // field is true for the static call alone.
  const std::vector<JavaCall> expected = {
      {kCounter, "describe", {std::string("a")}, true},
      {kCounter, "<init>", {5}, false},
      {kCounter, "add", {2}, false},
      {kCounter, "half", {}, false},
      {kCounter, "isEven", {}, false},
      {kCounter, "reset", {}, false},
      {kCounter, "add", {0}, false},
  };
  EXPECT_EQ(bridge.Calls(), expected);
}

TEST_F(JavaBridgeTest, CallsThatCannotBeMadeNameClassAndMethod) {
  JavaObject counter = JavaClass(bridge, kCounter).New(1);
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string className, method;
  };
  // Covers failures before the call (no class, no method, wrong arguments) and after it, when the
  // result is not of the kind asked for. A null object has no class, so its class name is empty
  // and the search for it in the message always succeeds; only the method name is really tested
  // there.
  const Case cases[] = {
      {"unknown class", [&] { JavaClass(bridge, "test.Missing").CallStatic("run"); }, "test.Missing", "run"},
      {"unknown static", [&] { JavaClass(bridge, kCounter).CallStatic("run"); }, kCounter, "run"},
      {"wrong static arguments", [&] { JavaClass(bridge, kCounter).CallStatic<std::string>("describe", 3); },
       kCounter, "describe"},
      {"unknown constructor", [&] { JavaClass(bridge, kCounter).New("x"); }, kCounter, "<init>"},
      {"unknown method", [&] { counter.Call("jump"); }, kCounter, "jump"},
      {"int is not float", [&] { counter.Call<int>("add", 1.0f); }, kCounter, "add"},
      {"wrong result kind", [&] { counter.Call<int>("isEven"); }, kCounter, "isEven"},
      {"void asked of an int", [&] { counter.Call("add", 1); }, kCounter, "add"},
      {"object asked of a string", [&] { JavaClass(bridge, kCounter).CallStaticObject("describe", "a"); },
       kCounter, "describe"},
      {"null object", [&] { JavaObject().Call("add", 1); }, "", "add"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      // A non-fatal failure, so the remaining cases still run.
      ADD_FAILURE() << "no BridgeError";
    } catch (const BridgeError& e) {
      EXPECT_EQ(e.ClassName(), c.className);
      EXPECT_EQ(e.Method(), c.method);
      EXPECT_NE(std::string(e.what()).find(c.method), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.className), std::string::npos) << e.what();
    }
  }
}

TEST_F(JavaBridgeTest, ClassesByNameGoThroughTheInstalledBridge) {
  JavaClass cls(kCounter);  // kept, like a static class handle, across installations
  // Making the handle needs no bridge; the call does, and with none installed it throws.
  EXPECT_THROW(cls.CallStatic<std::string>("describe", "a"), BridgeError);
  {
    JavaBridgeScope scope(bridge);
    EXPECT_EQ(cls.CallStatic<std::string>("describe", "b"), "counter b");
    EXPECT_EQ(JavaObject::New(kCounter, 2).Call<int>("add", 1), 3);
    JavaBridge other;
    {
      JavaBridgeScope inner(other);
      // The inner bridge has no counter class, and the lookup does not fall back to the outer one.
      EXPECT_THROW(cls.CallStatic<std::string>("describe", "c"), BridgeError);
    }
    // Leaving the inner scope puts the outer bridge back, and the same handle works again.
    EXPECT_EQ(cls.CallStatic<std::string>("describe", "d"), "counter d");
  }
  // The outermost scope restores the state before it, which was no bridge at all.
  EXPECT_EQ(JavaBridge::Installed(), nullptr);
}

TEST_F(JavaBridgeTest, RegisteringANameTwiceIsRefused) {
  EXPECT_THROW(bridge.Register(kCounter, std::make_shared<CounterClass>()), std::logic_error);
  // Unregistering frees the name, so the same registration is accepted afterwards.
  bridge.Unregister(kCounter);
  EXPECT_NO_THROW(bridge.Register(kCounter, std::make_shared<CounterClass>()));
}

}  // namespace
