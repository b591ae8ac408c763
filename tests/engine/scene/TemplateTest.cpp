/*
 * Loads object trees from JSON as templates, copies them into the world and checks what the copies
 * contain, where they stand and when they wake. The fixture writes one spawner tree with
 * references between its own objects, and most of the checks compare a copy with it. Other tests
 * copy a live object, a template that refers to another one, or a component type that cannot be
 * copied. A copy is complete before its Awake runs, so the values that Mover records at Awake
 * serve as evidence of the order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Instantiate.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::InstantiateOptions;
using engine::Template;
using engine::Vector3;

// Root "Spawner" (Mover) with a child "Target" (Mover + Health): the root's references all point
// inside the tree, the child's partner points back at the root's Mover.
constexpr const char* kSpawner = R"({
  "name": "Spawner", "tag": "Obstacle",
  "transform": {"position": [0, 1, 0], "rotation": [0, 90, 0]},
  "components": [{"type": "Mover", "id": "root-mover", "speed": 3, "follow": "target",
                  "partner": "target", "victim": "target", "waypoints": ["target", "spawner"]}],
  "id": "spawner",
  "children": [{"name": "Target", "id": "target", "transform": {"position": [0, 0, 2]},
                "components": [{"type": "Mover", "partner": "root-mover", "enabled": false},
                               {"type": "Health", "hp": 7}]}]
})";

class TemplateTest : public ContentFixture {
 protected:
  // Only records a failed load and still returns null, because gtest's ASSERT macros cannot be
  // used in a function that returns a value. Callers therefore assert on the result before they
  // use it.
  std::shared_ptr<const Template> Spawner() {
    Write("templates/spawner.json", kSpawner);
    // This local hides the fixture's own t inside the function.
    auto t = Assets().Load<Template>("templates/spawner");
    EXPECT_NE(t, nullptr) << Errors();
    return t;
  }
};

TEST_F(TemplateTest, CopiesRemapReferencesInsideTheCopy) {
  auto spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  // Two copies are needed to tell references remapped into their own copy from references shared
  // with the original or with a sibling.
  GameObject& a = engine::Instantiate(*spawner);
  GameObject& b = engine::Instantiate(*spawner);
  for (GameObject* copy : {&a, &b}) {
    ASSERT_TRUE(copy->IsLive());
    GameObject& target = copy->GetTransform().GetChild(0).GetGameObject();
    auto* rootMover = copy->GetComponent<Mover>();
    auto* targetMover = target.GetComponent<Mover>();
    EXPECT_EQ(copy->Tag(), "Obstacle");
    EXPECT_EQ(target.Name(), "Target");
    EXPECT_FLOAT_EQ(rootMover->speed, 3.0f);
    EXPECT_EQ(rootMover->follow.Get(), &target);
    EXPECT_EQ(rootMover->partner.Get(), targetMover);
    // victim holds the interface, so the Health pointer is converted to its IDamageable part
    // before the two are compared.
    EXPECT_EQ(rootMover->victim.Get(), static_cast<IDamageable*>(target.GetComponent<Health>()));
    ASSERT_EQ(rootMover->waypoints.size(), 2u);
    EXPECT_EQ(rootMover->waypoints[0].Get(), &target);
    EXPECT_EQ(rootMover->waypoints[1].Get(), copy);
    // The child refers back up to a component of the root, so resolving references cannot rely on
    // the target being made before its user.
    EXPECT_EQ(targetMover->partner.Get(), rootMover);
    EXPECT_FALSE(targetMover->Enabled());
    EXPECT_EQ(target.GetComponent<Health>()->hp, 7);
    // Awake ran once, after every field was in place.
    EXPECT_EQ(rootMover->awakeCount, 1);
    EXPECT_TRUE(rootMover->followSetAtAwake);
    EXPECT_FLOAT_EQ(rootMover->speedAtAwake, 3.0f);
  }
  // Each copy follows its own Target.
  EXPECT_NE(a.GetComponent<Mover>()->follow.Get(), b.GetComponent<Mover>()->follow.Get());
}

TEST_F(TemplateTest, CopyOfALiveObjectKeepsReferencesToOutsideObjects) {
  GameObject& outside = t.Create("Outside");
  auto& health = outside.AddComponent<Health>();
  GameObject& original = t.Create("Original");
  GameObject& child = t.Create("Child", &original.GetTransform());
  auto& mover = original.AddComponent<Mover>();
  mover.follow = outside;
  mover.victim = health;
  // Mixes both kinds in one list: child lies inside the copied tree and must be remapped, outside
  // does not and must stay as it is.
  mover.waypoints = {child, outside};
  mover.speed = 8.0f;
  mover.awakeCount = 5;  // not reflected: a copy starts from a new instance's value

  GameObject& copy = engine::Instantiate(original);
  auto* copied = copy.GetComponent<Mover>();
  EXPECT_EQ(copied->follow.Get(), &outside);
  EXPECT_EQ(copied->victim.Get(), static_cast<IDamageable*>(&health));
  EXPECT_EQ(copied->waypoints[0].Get(), &copy.GetTransform().GetChild(0).GetGameObject());
  EXPECT_EQ(copied->waypoints[1].Get(), &outside);
  EXPECT_FLOAT_EQ(copied->speed, 8.0f);
  // The copy starts at 0 and its own Awake adds 1; a copied counter would have given 6.
  EXPECT_EQ(copied->awakeCount, 1);
}

TEST_F(TemplateTest, PoseComesFromTheOptionsOrFromTheOriginal) {
  auto spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  GameObject& holder = t.Create("Holder");
  // The holder is moved but not rotated, so it shifts a child's world position by 10 in x and
  // leaves its rotation as it was.
  holder.GetTransform().SetPosition({10, 0, 0});
  const auto quarter = engine::rotation::Euler(0, 90, 0);
  // Differs from the template's quarter turn, so a given rotation that is ignored would be
  // noticed.
  const auto identity = engine::IdentityRotation();
  struct PoseCase {
    const char* what;
    InstantiateOptions options;
    Vector3 position;
    engine::Quaternion rotation;
  };
  // Position and rotation fall back to the original's separately. Without a given position the
  // template's (0, 1, 0) counts as local, which under the holder becomes (10, 1, 0) in the world.
  // A given position is a world position, so (1, 2, 3) stays the same under the holder.
  const std::vector<PoseCase> cases = {
      {"the template's own pose", {}, {0, 1, 0}, quarter},
      {"given position and rotation",
       {.position = Vector3(5, 0, 5), .rotation = identity},
       {5, 0, 5},
       identity},
      {"given position only", {.position = Vector3(5, 0, 5)}, {5, 0, 5}, quarter},
      {"under a parent, local values kept", {.parent = &holder.GetTransform()}, {10, 1, 0}, quarter},
      {"under a parent, world position given",
       {.parent = &holder.GetTransform(), .position = Vector3(1, 2, 3), .rotation = identity},
       {1, 2, 3},
       identity},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& copy = engine::Instantiate(*spawner, c.options);
    const Vector3 p = copy.GetTransform().Position();
    EXPECT_NEAR(glm::distance(p, c.position), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::rotation::Angle(copy.GetTransform().Rotation(), c.rotation), 0.0f, 1e-2f);
    // Cases that name no parent expect null here, a copy at the top level.
    EXPECT_EQ(copy.GetTransform().Parent(), c.options.parent);
    // The child keeps its local offset.
    const Vector3 child = copy.GetTransform().GetChild(0).Position();
    // The child's world position is compared with its offset carried through the copy's actual
    // pose, so one check serves each combination of position, rotation and parent.
    EXPECT_NEAR(glm::distance(child, copy.GetTransform().TransformPoint({0, 0, 2})), 0.0f, 1e-4f);
  }
}

TEST_F(TemplateTest, DormantCopyWaitsForAwaken) {
  auto spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  GameObject& copy = engine::Instantiate(*spawner, {.dormant = true});
  auto* mover = copy.GetComponent<Mover>();
  EXPECT_FALSE(copy.IsLive());
  EXPECT_EQ(mover->awakeCount, 0);
  mover->speed = 11.0f;  // an injector's work, before Awake
  // A passing frame does not wake a dormant copy; it takes the explicit Awaken() call.
  t.Frame();
  EXPECT_EQ(mover->awakeCount, 0);
  World().Awaken(copy);
  EXPECT_EQ(mover->awakeCount, 1);
  // Awake saw the value set after the copy was made, which is what makes the dormant state useful
  // for filling in fields.
  EXPECT_FLOAT_EQ(mover->speedAtAwake, 11.0f);
}

TEST_F(TemplateTest, TemplateIsLoadedOnceAndItsOriginalIsNeitherFoundNorRun) {
  auto first = Spawner();
  ASSERT_NE(first, nullptr);
  // Spawner() loads the same file without the extension. Both spellings must lead to the one
  // shared template.
  EXPECT_EQ(Assets().Load<Template>("templates/spawner.json"), first);
  t.Frames(2);
  // The original is kept outside the world's searches, and the frames above did not wake it
  // either.
  EXPECT_EQ(World().Find("Spawner", true), nullptr);
  EXPECT_TRUE(World().FindObjectsOfType<Mover>(true).empty());
  EXPECT_EQ(first->Original()->GetComponent<Mover>()->awakeCount, 0);
  engine::Instantiate(*first);
  // Spawner and Target carry one Mover each, so a single copy raises the count from 0 to 2 and the
  // original adds nothing.
  EXPECT_EQ(World().FindObjectsOfType<Mover>(true).size(), 2u);
}

TEST_F(TemplateTest, TemplateReferencesLoadTheReferencedTemplate) {
  Write("templates/spawner.json", kSpawner);
  Write("templates/factory.json",
        R"({"name": "Factory", "components": [{"type": "Mover", "spawn": "templates/spawner"}]})");
  auto factory = Assets().Load<Template>("templates/factory");
  ASSERT_NE(factory, nullptr) << Errors();
  GameObject& copy = engine::Instantiate(*factory);
  auto spawn = copy.GetComponent<Mover>()->spawn;
  ASSERT_NE(spawn, nullptr);
  // The reference gives the same shared template as a direct load, not a private second one.
  EXPECT_EQ(spawn, Assets().Load<Template>("templates/spawner"));
  EXPECT_EQ(engine::Instantiate(*spawn).Name(), "Spawner");

  // A template that names itself cannot be finished before it is needed. The load must end with a
  // logged error and still return a template instead of recursing.
  Write("templates/loop.json", R"({"components": [{"type": "Mover", "spawn": "templates/loop"}]})");
  EXPECT_NE(Assets().Load<Template>("templates/loop"), nullptr);
  EXPECT_TRUE(Logged("content/templates/loop.json: refers back to itself")) << Errors();
}

TEST_F(TemplateTest, WrittenCopyMatchesTheWrittenOriginal) {
  auto spawner = Spawner();
  ASSERT_NE(spawner, nullptr);
  engine::ObjectTreeWriter writer(Assets());
  // Comparing written trees covers each field the writer knows, without listing them here. The
  // text form of dump(2) also makes a mismatch readable.
  const nlohmann::json original = writer.WriteTree(*spawner->Original());
  const nlohmann::json copy = writer.WriteTree(engine::Instantiate(*spawner));
  EXPECT_EQ(copy.dump(2), original.dump(2));
  // And what was written reads back into the same tree.
  Write("templates/again.json", original.dump(2));
  auto again = Assets().Load<Template>("templates/again");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(writer.WriteTree(*again->Original()).dump(2), original.dump(2));
  // A reference is written as the id of its target, which is what lets the text be read back into
  // a linked tree.
  EXPECT_EQ(original["components"][0]["follow"], original["children"][0]["id"]);
  EXPECT_EQ(Errors(), "");
}

// Deliberately never registered. It can still be added to an object, but not copied.
class Unregistered : public engine::Behaviour {};

TEST_F(TemplateTest, CopyingAnUnregisteredComponentTypeIsAProgrammingError) {
  GameObject& original = t.Create("Odd");
  original.AddComponent<Unregistered>();
  // Caught by hand instead of with EXPECT_THROW, because the message has to tell the reader how to
  // register the type.
  try {
    engine::Instantiate(original);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("register it with TypeRegistry::Component<T>(name)"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace contenttest
