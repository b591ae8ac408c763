// How commuters react once their price is paid: vanish, break into pieces, collapse as a ragdoll.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/obstacles/PlayerRagdoll.h"
#include "gameplay/stack/ResourceDropDestroy.h"
#include "gameplay/stack/ResourceDropFracture.h"
#include "gameplay/stack/ResourceDropRagdoll.h"
#include "gameplay/support/PowerScene.h"

namespace playtest {
namespace {

using Farebolt::Helper::ResourceDropBase;

// Adds a walk and a paid price to the scene harness, so each test can set off a reaction without
// playing up to it.
class Reactions : public PowerScene, public ::testing::Test {
 protected:
  engine::GameObject& Walking(engine::GameObject& commuter) {
    // The walk is a tween started straight on the manager, so IsTweening on this transform later
    // tells whether a reaction stopped it.
    World().Module<engine::TweenManager>().Move(commuter.GetTransform(), {0, 0, 20}, 10.0f);
    return commuter;
  }
  static void Satisfy(engine::GameObject& commuter) {
    // Invokes the event directly, with no resources handed over. The commuter must carry a
    // ResourceDrop, as the result of the lookup is not checked.
    commuter.GetComponent<Qorvex::Runner::ResourceDrop>()->onSatisfied.Invoke();
  }
};

TEST_F(Reactions, TheBaseDoesNothingAndADisabledReactionDoesNotListen) {
  engine::GameObject& a = Commuter("A", {0, 0, 2});
  a.AddComponent<ResourceDropBase>();
  auto& destroy = a.AddComponent<Farebolt::Helper::ResourceDropDestroy>();
  EXPECT_EQ(destroy.resourceDrop.Get(),
            a.GetComponent<Qorvex::Runner::ResourceDrop>());  // found on its object
  destroy.SetEnabled(false);
  engine::Ref<engine::GameObject> ref(a);
  Satisfy(a);
  // This frame is essential: destruction takes effect only at the end of a frame, so checking
  // straight after Satisfy would pass even if the disabled reaction had listened.
  t.Frame();
  EXPECT_TRUE(ref.Get());
}

TEST_F(Reactions, DestroyMakesTheCommuterVanishAtTheEndOfTheFrame) {
  engine::GameObject& a = Commuter("A", {0, 0, 2});
  a.AddComponent<Farebolt::Helper::ResourceDropDestroy>();
  engine::Ref<engine::GameObject> ref(a);
  Satisfy(a);
  EXPECT_TRUE(ref.Get());
  t.Frame();
  EXPECT_FALSE(ref.Get());
}

TEST_F(Reactions, FractureStopsTheWalkLeavesPiecesForFiveSecondsAndRemovesTheCommuter) {
  engine::GameObject& a = Walking(Commuter("A", {0, 0, 2}));
  // A turn that differs from the default, so the check on the pieces' angle shows that the
  // rotation is carried over too.
  a.GetTransform().SetEulerAngles({0, 90, 0});
  auto& fracture = a.AddComponent<Farebolt::Helper::ResourceDropFracture>();
  fracture.fracturedObject = Template("templates/Pieces", R"({"name": "Pieces"})");
  // Copied because the fracture component is destroyed with its commuter, and the second break
  // below needs the same template.
  const auto pieceTemplate = fracture.fracturedObject;
  t.Frame();
  // Read after a frame of walking, so the pieces have to appear where the commuter is now and not
  // where it was created.
  const engine::Vector3 at = a.GetTransform().Position();
  engine::Ref<engine::GameObject> ref(a);
  Satisfy(a);
  EXPECT_FALSE(World().Module<engine::TweenManager>().IsTweening(a.GetTransform()));
  engine::Ref<engine::GameObject> pieces(World().Find("Pieces"));
  ASSERT_TRUE(pieces.Get());
  EXPECT_NEAR(glm::distance(pieces->GetTransform().Position(), at), 0.0f, 1e-5f);
  EXPECT_NEAR(pieces->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  t.Frame();
  EXPECT_FALSE(ref.Get());
  // One frame and 4.8 seconds stay just under the five seconds; the further 0.3 brings the total
  // past 5.1, when the pieces must be gone from view.
  t.Seconds(4.8f);
  EXPECT_TRUE(pieces->ActiveSelf());
  t.Seconds(0.3f);
  // Parked for the next break rather than destroyed: the second break takes the parked set.
  ASSERT_TRUE(pieces.Get());
  EXPECT_FALSE(pieces->ActiveSelf());
  engine::GameObject& b = Commuter("B", {3, 0, 5});
  b.AddComponent<Farebolt::Helper::ResourceDropFracture>().fracturedObject = pieceTemplate;
  t.Frame();
  // Collects inactive objects as well, since a parked set would otherwise go uncounted. Returning
  // true keeps the visit going, so duplicates are found too.
  auto sets = [&] {
    std::vector<engine::GameObject*> found;
    World().VisitObjects(true, [&](engine::GameObject& go) {
      if (go.Name() == "Pieces") found.push_back(&go);
      return true;
    });
    return found;
  };
  ASSERT_EQ(sets().size(), 1u);
  Satisfy(b);
  const std::vector<engine::GameObject*> after = sets();
  // One set before the second break and one after it: the parked pieces were reused and no new
  // copy was made.
  ASSERT_EQ(after.size(), 1u);
  const auto active = std::count_if(after.begin(), after.end(), [](auto* go) { return go->ActiveSelf(); });
  EXPECT_EQ(active, 1);
  for (engine::GameObject* go : after) {
    if (go->ActiveSelf()) {
      // The second commuter stood still at this spot, so a reused set left at the first break's
      // position would fail here.
      EXPECT_NEAR(glm::distance(go->GetTransform().Position(), engine::Vector3(3, 0, 5)), 0.0f, 1e-5f);
    }
  }
}

TEST_F(Reactions, RagdollGreysTheBodyTurnsTheColliderOffStopsTheWalkAndCollapsesInPlace) {
  engine::GameObject& a = Walking(Commuter("A", {0, 0, 2}));
  engine::GameObject& body = Object("Body", {0, 0, 2}, &a.GetTransform());
  auto& renderer = body.AddComponent<engine::render::MeshRenderer>();
  auto& part = body.AddComponent<engine::BoxCollider>();
  part.isTrigger = true;
  // Kinematic, so physics leaves the body where it is until the reaction takes over.
  body.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& ragdoll = body.AddComponent<Qorvex::PlayerRagdoll>();
  auto& reaction = a.AddComponent<Farebolt::Helper::ResourceDropRagdoll>();
  reaction._renderer = &renderer;
  reaction.ragdoll = &ragdoll;
  t.Frame();
  // Kept for comparison: leaving its parent must not shift the body in the world.
  const engine::Vector3 at = body.GetTransform().Position();

  Satisfy(a);
  // This is the collider on the commuter itself, not the one added to the body part above.
  EXPECT_FALSE(a.GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(World().Module<engine::TweenManager>().IsTweening(a.GetTransform()));
  EXPECT_EQ(body.GetTransform().Parent(), nullptr);
  EXPECT_NEAR(glm::distance(body.GetTransform().Position(), at), 0.0f, 1e-5f);
  EXPECT_TRUE(ragdoll.IsDead());
  // The colour is read after 0.22 seconds instead of at once, which leaves the grey several frames
  // to arrive.
  t.Seconds(0.22f);
  const engine::Color grey = renderer.GetMaterial().MainColor();
  EXPECT_NEAR(grey.r, 0.5f, 1e-4f);
  EXPECT_NEAR(grey.g, 0.5f, 1e-4f);
  EXPECT_NEAR(grey.b, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace playtest
