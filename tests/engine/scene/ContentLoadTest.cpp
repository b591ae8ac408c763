/*
 * Feeds small JSON files, written into each test's own content folder, to the asset loader and the
 * object tree reader, then checks the objects that come out and the errors that were logged.
 * Settings records go through Assets().Load, which hands out shared objects; scene files go
 * through ReadSceneFile, which reads the document, builds the tree in a new scene and activates
 * it. Broken content is reported in the log and not thrown, so the tests check the result together
 * with Errors() or Logged(). Tests that try several inputs clear the log before each one, so an
 * earlier line cannot satisfy a later check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "ContentFixture.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Scene.h"

namespace contenttest {
namespace {

using engine::GameObject;

class ContentLoadTest : public ContentFixture {
 protected:
  // Builds a scene file through the reader, as the scene manager does, and returns its roots.
  std::vector<GameObject*> ReadSceneFile(const std::string& relative) {
    // ReadJson fills in the path and the reader gets it afterwards, which is how messages about a
    // broken entry can begin with the file they came from.
    engine::ContentPath path;
    auto document = Assets().Root().ReadJson(relative, &path);
    // Leaving before CreateScene means an unreadable file makes no scene, and the caller sees an
    // empty list of roots.
    if (!document) return {};
    engine::Scene& scene = World().CreateScene("test");
    engine::ObjectTreeReader reader(Assets(), path);
    auto roots = reader.ReadScene(*document, scene);
    // Activated only after the whole tree is read: the checks on speedAtAwake and followSetAtAwake
    // expect Awake to find finished fields, references to later objects included.
    World().ActivateScene(scene);
    return roots;
  }
};

// plus.json leaves out fields at three levels: in the record itself, in its nested part and in an
// element of a list. Each must keep the default from its struct.
TEST_F(ContentLoadTest, SettingsAssetReadsNestedRecordsAndKeepsDefaultsForWhatIsMissing) {
  Write("settings/base.json", R"({"type": "Tuning", "gravity": 1.5})");
  Write("settings/plus.json", R"({
    "type": "TuningPlus",
    "nested": {"label": "custom"},
    "extras": [{"count": 7}, {}],
    "fallback": "settings/base"
  })");
  auto plus = Assets().Load<TuningPlus>("settings/plus");
  ASSERT_NE(plus, nullptr) << Errors();
  // The default 9.8 and not the 1.5 of settings/base: "fallback" is an ordinary reference to
  // another asset, and no values are inherited through it.
  EXPECT_FLOAT_EQ(plus->gravity, 9.8f);
  // The file gives only the label of the nested record, so count keeps its 3; a partly written
  // nested object does not reset the rest.
  EXPECT_EQ(plus->nested.count, 3);
  EXPECT_EQ(plus->nested.label, "custom");
  ASSERT_EQ(plus->extras.size(), 2u);
  EXPECT_EQ(plus->extras[0].count, 7);
  // The element written as {} still counts, and is a Nested with all its defaults.
  EXPECT_EQ(plus->extras[1].label, "nested");
  EXPECT_EQ(plus->extra, 1);
  ASSERT_NE(plus->fallback, nullptr);
  EXPECT_FLOAT_EQ(plus->fallback->gravity, 1.5f);

  // Loaded once and shared: the nested reference, a second load and a load as the base are one object.
  EXPECT_EQ(Assets().Load<Tuning>("settings/base.json"), plus->fallback);
  EXPECT_EQ(Assets().Load<Tuning>("settings/plus").get(), static_cast<const Tuning*>(plus.get()));
  // The reference was written without an extension, yet the path comes back with ".json". Both
  // spellings must lead to one entry, or the same file would be loaded twice.
  EXPECT_EQ(Assets().PathOf(plus->fallback), "settings/base.json");
  EXPECT_EQ(Errors(), "");
}

TEST_F(ContentLoadTest, ASettingsOverrideReplacesOneFieldOfEveryAssetOfItsRecordAndIsLogged) {
  Write("settings/base.json", R"({"type": "Tuning", "gravity": 1.5, "nested": {"count": 4}})");
  // Kept in a variable so the file on disk can be compared with exactly this text at the end.
  const std::string before = R"({"type": "TuningPlus", "gravity": 2, "extra": 5})";
  Write("settings/plus.json", before);
  std::string error;
  // Added before the first Load, because loaded assets are shared and both files should be read
  // with the overrides already in place.
  for (const char* text : {"Tuning.gravity=7", "Tuning.label=\"changed\"", "TuningPlus.extra=9"})
    Assets().AddOverride(*engine::SettingsOverride::Parse(text, error));
  EXPECT_TRUE(Assets().CheckOverrides().empty());
  auto base = Assets().Load<Tuning>("settings/base");
  auto plus = Assets().Load<TuningPlus>("settings/plus");
  ASSERT_TRUE(base && plus) << Errors();
  EXPECT_EQ(base->gravity, 7.0f);
  EXPECT_EQ(plus->gravity, 7.0f);  // derived from the record overridden
  EXPECT_EQ(plus->extra, 9);
  EXPECT_EQ(base->nested.label, "changed");  // a field of a nested part, named for short
  EXPECT_EQ(base->nested.count, 4);          // the rest as the file says
  // The line names the override, the file it changed and the value it replaced, here the 1.5 from
  // base.json.
  EXPECT_TRUE(Log().Contains("settings override: Tuning.gravity=7 in content/settings/base.json (was 1.5"));
  std::ifstream file(folder / "settings/plus.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), before) << "never written back";
}

TEST_F(ContentLoadTest, AnOverrideNamingNoRecordOrFieldIsReported) {
  std::string error;
  // Each text fails at a different step: an unknown record, an unknown field, a path that goes on
  // into a plain float, and a name that is registered but as a component.
  for (const char* text : {"Nothing.gravity=1", "Tuning.weight=1", "Tuning.gravity.x=1", "Mover.speed=2"})
    Assets().AddOverride(*engine::SettingsOverride::Parse(text, error));
  const auto problems = Assets().CheckOverrides();
  // One problem for each override, in the order they were added; the checks below index by that
  // order.
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("no settings record is called \"Nothing\""), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("Tuning has no field \"weight\""), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("\"gravity\" holds no fields"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("\"Mover\""), std::string::npos) << "a component is no settings record";
}

// Only this direction is refused. A derived record loaded as its base is accepted, as the first
// test does with TuningPlus loaded as Tuning.
TEST_F(ContentLoadTest, SettingsAssetOfTheWrongTypeIsRefused) {
  Write("settings/base.json", R"({"type": "Tuning"})");
  EXPECT_EQ(Assets().Load<TuningPlus>("settings/base"), nullptr);
  EXPECT_TRUE(Logged("content/settings/base.json: /type: 'Tuning' is no 'TuningPlus'")) << Errors();
}

TEST_F(ContentLoadTest, PathsOutsideTheContentFolderAreRefused) {
  Write("settings/base.json", R"({"type": "Tuning"})");
  // The second path goes down one folder and up two, ending one level above the content folder
  // although it starts inside. A check of the beginning alone would let it through, so the whole
  // path has to be followed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"../secret.json", "content path '../secret.json' leaves the content folder"},
      {"settings/../../secret", "content path 'settings/../../secret' leaves the content folder"},
      {"/etc/passwd", "content path '/etc/passwd' is absolute"},
      {"", "empty content path"},
  };
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    Log().Clear();
    EXPECT_EQ(Assets().Load<Tuning>(path), nullptr);
    EXPECT_TRUE(Logged(message)) << Errors();
  }
  // A path that goes down and up again but stays inside is fine.
  EXPECT_NE(Assets().Load<Tuning>("settings/../settings/base"), nullptr);
}

TEST_F(ContentLoadTest, SceneFileBuildsObjectsWithTheirFieldsAndForwardReferences) {
  Write("settings/base.json", R"({"type": "Tuning", "gravity": 2})");
  // "goal" is used by the first object but defined by the second, and "runner-mover" is the id of
  // the very component that refers to it. Neither could be resolved if ids were looked up while
  // the fields are being read in file order.
  Write("scenes/level.json", R"({
    "objects": [
      {"name": "Runner", "tag": "Player", "layer": 3,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Mover", "speed": 4, "target": [0, 0, 9], "follow": "goal",
                       "victim": "goal", "partner": "runner-mover", "id": "runner-mover",
                       "waypoints": ["goal", null], "tuning": "settings/base"}]},
      {"name": "Goal", "id": "goal", "active": false,
       "components": [{"type": "Health", "hp": 9, "enabled": false}],
       "children": [{"name": "Flag"}]}
    ]
  })");
  auto roots = ReadSceneFile("scenes/level.json");
  // Two roots, not three: "Flag" is a child of "Goal" and is reached through its transform.
  ASSERT_EQ(roots.size(), 2u) << Errors();
  EXPECT_EQ(Errors(), "");
  GameObject& runner = *roots[0];
  GameObject& goal = *roots[1];
  EXPECT_EQ(runner.Tag(), "Player");
  EXPECT_EQ(runner.Layer(), 3);
  EXPECT_EQ(runner.GetTransform().LocalPosition(), engine::Vector3(1, 2, 3));
  // Rotations are in degrees: 90 about the y axis turns the forward direction onto +x. The
  // comparison allows for rounding in the trigonometry.
  EXPECT_NEAR(runner.GetTransform().Forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(runner.GetTransform().LocalScale(), engine::Vector3(2));
  auto* mover = runner.GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_FLOAT_EQ(mover->speed, 4.0f);
  EXPECT_EQ(mover->target, engine::Vector3(0, 0, 9));
  EXPECT_EQ(mover->follow.Get(), &goal);
  EXPECT_EQ(mover->partner.Get(), mover);
  // The id names the object, while the field wants an interface; the reference ends at the
  // object's component that implements it, here Health.
  EXPECT_EQ(mover->victim.Get(), static_cast<IDamageable*>(goal.GetComponent<Health>()));
  ASSERT_EQ(mover->waypoints.size(), 2u);
  EXPECT_EQ(mover->waypoints[0].Get(), &goal);
  // A null entry keeps its place as an empty reference, so the positions in the list match the
  // file.
  EXPECT_EQ(mover->waypoints[1].Get(), nullptr);
  EXPECT_FLOAT_EQ(mover->tuning->gravity, 2.0f);
  EXPECT_FALSE(goal.ActiveSelf());
  EXPECT_FALSE(goal.GetComponent<Health>()->Enabled());
  EXPECT_EQ(goal.GetTransform().GetChild(0).GetGameObject().Name(), "Flag");
  // Fields were in place before Awake.
  EXPECT_FLOAT_EQ(mover->speedAtAwake, 4.0f);
  // "follow" points at an object further down the file, so this also proves that references are
  // resolved before Awake, not just plain values.
  EXPECT_TRUE(mover->followSetAtAwake);
}

// A broken entry in the second object; the first object ("Keeper") must still load with its speed.
struct BrokenCase {
  const char* second;  // the JSON of the second object
  const char* error;   // expected in the logged line, after "content/scenes/broken.json: "
};

// Each case is spliced in as the object at index 1, between "Keeper" and "Plain", which is why the
// expected pointers start with /objects/1. The neighbours also serve as reference targets:
// "keeper" has a Mover and "plain" has none, so in the case with two partners the first resolves
// and only components/1 is reported.
TEST_F(ContentLoadTest, BrokenEntriesAreReportedWithPathAndPointerAndTheRestLoads) {
  const std::vector<BrokenCase> cases = {
      {R"({"components": [{"type": "Mover", "speed": "fast"}]})",
       "/objects/1/components/0/speed: expected a number"},
      {R"({"components": [{"type": "Mvoer"}]})",
       "/objects/1/components/0/type: unknown component type 'Mvoer'"},
      {R"({"components": [{"speed": 1}]})", "/objects/1/components/0: a component needs a \"type\""},
      {R"({"components": [{"type": "Tuning"}]})", "/objects/1/components/0/type: 'Tuning' is a record type"},
      {R"({"components": [{"type": "Behaviour"}]})", "/objects/1/components/0/type: 'Behaviour' is abstract"},
      {R"({"components": [{"type": "Mover", "sped": 1}]})",
       "/objects/1/components/0/sped: unknown field 'sped' of 'Mover'"},
      {R"({"components": [{"type": "Mover", "follow": "ghost"}]})",
       "/objects/1/components/0/follow: no object or component with id 'ghost' in this file"},
      {R"({"components": [{"type": "Mover", "partner": "keeper"}, {"type": "Mover", "partner": "plain"}]})",
       "/objects/1/components/1/partner: 'plain' has no Mover"},
      {R"({"components": [{"type": "Mover", "tuning": "../outside"}]})",
       "/objects/1/components/0/tuning: content path '../outside' leaves the content folder"},
      {R"({"components": [{"type": "Mover", "tuning": "settings/missing"}]})",
       "/objects/1/components/0/tuning: could not load 'settings/missing'"},
      {R"({"components": [{"type": "Mover", "waypoints": ["keeper", 5]}]})",
       "/objects/1/components/0/waypoints/1: expected the id of an object"},
      {R"({"components": {"type": "Mover"}})", "/objects/1/components: expected an array of components"},
      {R"({"colour": "red"})", "/objects/1/colour: unknown key 'colour' of an object"},
      {R"({"id": "keeper"})", "/objects/1/id: duplicate id 'keeper'"},
      {R"({"transform": {"position": [1, 2]}})",
       "/objects/1/transform/position: expected an array of 3 numbers"},
      {R"({"transform": {"spin": 1}})", "/objects/1/transform/spin: unknown key 'spin' of a transform"},
      {R"({"children": [{"components": [{"type": "Health", "hp": 1.5}]}]})",
       "/objects/1/children/0/components/0/hp: expected an integer"},
      {R"("not an object")", "/objects/1: expected an object"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.second);
    Log().Clear();
    Write(
        "scenes/broken.json",
        std::string(
            R"({"objects": [{"name": "Keeper", "id": "keeper", "components": [{"type": "Mover", "speed": 5}]}, )") +
            c.second + R"(, {"name": "Plain", "id": "plain"}]})");
    auto roots = ReadSceneFile("scenes/broken.json");
    EXPECT_TRUE(Logged(std::string("content/scenes/broken.json: ") + c.error)) << Errors();
    // At least two, since the test leaves open whether the broken object itself is kept; an entry
    // such as "not an object" gives nothing to build. For the same reason the neighbours are taken
    // from the front and the back, not by index.
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots.front()->Name(), "Keeper");
    EXPECT_FLOAT_EQ(roots.front()->GetComponent<Mover>()->speed, 5.0f);
    // Found after the broken entry, so reading went on past the error and did not stop there.
    EXPECT_EQ(roots.back()->Name(), "Plain");
  }
}

TEST_F(ContentLoadTest, UnreadableFilesAreReportedWithTheirPath) {
  // The text stops right after a key, as a half-written file would. The check below ends at "not
  // valid JSON: " so that it does not depend on the parser's own wording.
  Write("scenes/cut.json", R"({"objects": [ {"name": )");
  EXPECT_TRUE(ReadSceneFile("scenes/cut.json").empty());
  EXPECT_TRUE(Logged("content/scenes/cut.json: not valid JSON: ")) << Errors();
  EXPECT_TRUE(ReadSceneFile("scenes/none.json").empty());
  EXPECT_TRUE(Logged("content/scenes/none.json: file not found")) << Errors();
  EXPECT_EQ(Assets().Load<engine::Template>("templates/none"), nullptr);
  EXPECT_TRUE(Logged("content/templates/none.json: file not found")) << Errors();
}

}  // namespace
}  // namespace contenttest
