#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using Log = std::vector<std::string>;

// The frame only calls the steps a behaviour's type overrides; these types override different
// subsets, directly or through a base, so a wrong guess about overriding loses calls.
class StartOnly : public engine::Behaviour {
 public:
  explicit StartOnly(Log& log) : log_(log) {}
  void Start() override { log_.push_back(Name() + ":Start"); }

 protected:
  Log& log_;
};

class LateBase : public StartOnly {
 public:
  using StartOnly::StartOnly;

 protected:
  void LateUpdate() override { log_.push_back(Name() + ":LateUpdate"); }
};

class InheritsLate : public LateBase {
 public:
  using LateBase::LateBase;
};

class UpdateAndFixed : public InheritsLate {
 public:
  using InheritsLate::InheritsLate;

 protected:
  void Update() override {
    log_.push_back(Name() + ":Update");
    LateBase::Update();  // calling down to the empty default must not matter
  }
  void FixedUpdate() override { log_.push_back(Name() + ":FixedUpdate"); }
};

TEST(StepDispatchTest, EachStepReachesExactlyTheBehavioursThatOverrideItInCreationOrder) {
  Log log;
  test::TestWorld t(0.02f);  // one fixed step a frame
  t.Create("a").AddComponent<UpdateAndFixed>(log);
  t.Create("b").AddComponent<InheritsLate>(log);
  t.Create("c").AddComponent<StartOnly>(log);
  t.Create("d").AddComponent<UpdateAndFixed>(log);
  EXPECT_EQ(t.World().UpdatingBehaviourCount(), 4u);
  t.Frame();
  EXPECT_EQ(log, (Log{"a:Start", "b:Start", "c:Start", "d:Start", "a:FixedUpdate", "d:FixedUpdate",
                      "a:Update", "d:Update", "a:LateUpdate", "b:LateUpdate", "d:LateUpdate"}));
}

}  // namespace
