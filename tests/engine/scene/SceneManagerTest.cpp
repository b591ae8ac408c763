/*
 * Drives SceneManager with the scene files of the test data folder and checks which scenes are
 * loaded, which one is active and what became of their objects. The fixture's constructor points
 * the asset root at that folder, and its helpers read the outcome back from the world after a
 * load. Loads asked for outside a frame are checked right after the call, while loads from inside
 * Update and async loads are checked only after t.Frame(). Async tests call WaitForReads() first,
 * so that the number of frames needed does not depend on how fast a file is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

namespace contenttest {
namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;

class SceneManagerTest : public ContentFixture {
 protected:
  SceneManagerTest() {
    Assets().Root().SetFolder(std::filesystem::path(FAREBOLT_SOURCE_DIR) / "tests/engine/scene/data");
  }

  engine::SceneManager& Scenes() { return World().Module<engine::SceneManager>(); }
  // Scenes that exist but are not activated are skipped, so an async load held back does not show
  // up here. The order is that of World().Scenes(), and the expectations depend on it.
  std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (const auto& s : World().Scenes())
      if (s->IsLoaded()) names.push_back(s->Name());
    return names;
  }
  // The placeholder turns a missing active scene into a failed comparison instead of a null
  // dereference.
  std::string Active() { return Scenes().GetActiveScene() ? Scenes().GetActiveScene()->Name() : "<none>"; }
};

using Names = std::vector<std::string>;

TEST_F(SceneManagerTest, BuildListNamesScenesByEntryOrFileStem) {
  // A name's position is its build index, so "UI" is 3 and 5 is the first index past the end.
  // "Broken" is listed although its file is not valid JSON: naming a scene does not need its
  // contents.
  EXPECT_EQ(Scenes().Build().Names(), (Names{"Boot", "1", "2", "UI", "Broken"}));
  EXPECT_EQ(Scenes().Build().IndexOf("UI"), 3);
  EXPECT_EQ(Scenes().SceneCountInBuildSettings(), 5);
}

TEST_F(SceneManagerTest, SingleReplacesAdditiveAddsAndDontDestroyOnLoadSurvives) {
  ASSERT_TRUE(Scenes().LoadScene(0));
  EXPECT_EQ(Loaded(), (Names{"Boot"}));  // the world's initial, unnamed scene went too
  GameObject* services = World().Find("Services");
  ASSERT_NE(services, nullptr);
  // Moves the object into a scene of its own, named "DontDestroyOnLoad", which Single loads leave
  // alone. It is listed by Loaded() from here on.
  World().DontDestroyOnLoad(*services);

  // A string selects by name and an int by build index. Here both would lead to the same scene, as
  // "1" stands at index 1.
  ASSERT_TRUE(Scenes().LoadScene("1"));
  EXPECT_EQ(Loaded(), (Names{"1", "DontDestroyOnLoad"}));
  EXPECT_EQ(Active(), "1");
  EXPECT_EQ(World().Find("BootLoader"), nullptr);
  // Comparing pointers shows that the very same object survived, not that an equal one was made
  // again. BootLoader was not moved out of Boot and went with it.
  EXPECT_EQ(World().Find("Services"), services);
  GameObject* level = World().Find("Level1");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetComponent<Mover>()->follow.Get(), World().Find("Goal"));
  EXPECT_EQ(level->GetScene()->BuildIndex(), 1);

  ASSERT_TRUE(Scenes().LoadScene("UI", LoadSceneMode::Additive));
  EXPECT_EQ(Loaded(), (Names{"1", "UI", "DontDestroyOnLoad"}));
  EXPECT_EQ(Active(), "1");
  EXPECT_TRUE(Scenes().IsSceneLoaded("UI"));

  ASSERT_TRUE(Scenes().LoadScene(2));
  EXPECT_EQ(Loaded(), (Names{"2", "DontDestroyOnLoad"}));
  // A Single load removes additively loaded scenes too, not just the active one.
  EXPECT_FALSE(Scenes().IsSceneLoaded("UI"));
  EXPECT_EQ(World().Find("Services"), services);

  ASSERT_TRUE(Scenes().LoadScene("UI", LoadSceneMode::Additive));
  // Unloading the active scene hands the active role to another loaded scene. UI was added first
  // so that one is left, and it is chosen over DontDestroyOnLoad.
  ASSERT_TRUE(Scenes().UnloadScene("2"));
  EXPECT_EQ(Loaded(), (Names{"UI", "DontDestroyOnLoad"}));
  EXPECT_EQ(Active(), "UI");
  EXPECT_EQ(Errors(), "");
}

TEST_F(SceneManagerTest, ReloadingTheActiveSceneMakesFreshObjects) {
  Scenes().LoadScene("1");
  GameObject* first = World().Find("Level1");
  // A value the file does not contain: if the reload kept or reused the old object, 99 would still
  // be there instead of the file's 2. After the reload `first` points at a destroyed object and
  // must not be used.
  first->GetComponent<Mover>()->speed = 99.0f;
  Scenes().LoadScene(Scenes().GetActiveScene()->Name());
  GameObject* second = World().Find("Level1");
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->GetComponent<Mover>()->speed, 2.0f);
  EXPECT_EQ(Loaded(), (Names{"1"}));
}

// Asks for a scene load from inside Update: the asking object is destroyed by that load.
class LoadsOnUpdate : public engine::Behaviour {
 public:
  // A build index, so the default asks for scene "2".
  int target = 2;
  int updates = 0;
  void Update() override {
    ++updates;
    GetWorld().Module<engine::SceneManager>().LoadScene(target);
    ++updates;  // still alive here: the load waits for the end of the frame
  }
};

TEST_F(SceneManagerTest, LoadAskedForDuringAFrameHappensAtTheEndOfThatFrame) {
  Scenes().LoadScene("1");
  GameObject* level = World().Find("Level1");
  auto& asker = level->AddComponent<LoadsOnUpdate>();
  EXPECT_EQ(asker.updates, 0);
  t.Frame();
  // The frame destroyed the asker along with scene "1", so its counter cannot be read any more;
  // the outcome is checked through the world alone.
  EXPECT_EQ(Loaded(), (Names{"2"}));
  EXPECT_EQ(World().Find("Level1"), nullptr);
  ASSERT_NE(World().Find("Level2"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHeldBackBuildsDormantObjectsAndActivatesWhenAllowed) {
  Scenes().LoadScene(0);
  // The default mode is Single, yet Boot stays loaded until the new scene activates.
  auto op = Scenes().LoadSceneAsync("1");
  ASSERT_NE(op, nullptr);
  // Has to be set before the first frame runs, or the load could activate as soon as it is built.
  op->allowSceneActivation = false;
  int completed = 0;
  op->OnCompleted([&](engine::SceneLoadOperation& done) {
    ++completed;
    EXPECT_EQ(&done, op.get());
  });
  // The scene exists at once; its objects come once the file is read, built over frames.
  ASSERT_NE(op->GetScene(), nullptr);
  EXPECT_EQ(op->GetScene()->RootCount(), 0);
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  Scenes().WaitForReads();
  t.Frames(3);
  ASSERT_EQ(op->GetScene()->RootCount(), 1);
  GameObject& level = *op->GetScene()->Roots()[0];
  EXPECT_FALSE(level.IsLive());
  // Reading and building fill the first 0.9; the last 0.1 comes with activation, so a load held
  // back rests at exactly this value.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(World().Find("Level1", true), nullptr);
  EXPECT_FALSE(Scenes().IsSceneLoaded("1"));
  // The object is fully built but Awake has not run, and neither a name search nor IsSceneLoaded()
  // sees it yet.
  EXPECT_EQ(level.GetComponent<Mover>()->awakeCount, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Loaded(), (Names{"Boot"}));

  op->allowSceneActivation = true;
  t.Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  // Activation wakes the object built earlier instead of making another, so the reference taken
  // while it was dormant is still good.
  EXPECT_EQ(World().Find("Level1"), &level);
  EXPECT_EQ(level.GetComponent<Mover>()->awakeCount, 1);
  EXPECT_TRUE(level.GetComponent<Mover>()->followSetAtAwake);
  EXPECT_EQ(Loaded(), (Names{"1"}));
  EXPECT_EQ(Active(), "1");

  int late = 0;
  // A callback added after completion runs at once, inside this call, so late listeners do not
  // wait forever.
  op->OnCompleted([&](engine::SceneLoadOperation&) { ++late; });
  EXPECT_EQ(late, 1);
}

// A scene of `roots` root objects; the first follows the last, so fields are read only once every
// object is made.
std::string ChainScene(int roots) {
  std::string objects;
  // With roots = 5, Part0 follows "p4", which is made last. With roots = 1 the only object follows
  // itself, "p0", which is still a reference that can be resolved.
  for (int i = 0; i < roots; ++i) {
    if (i > 0) objects += ",";
    objects += "{\"name\": \"Part" + std::to_string(i) + "\", \"id\": \"p" + std::to_string(i) +
               "\", \"components\": [{\"type\": \"Mover\"" +
               (i == 0 ? ", \"follow\": \"p" + std::to_string(roots - 1) + "\"" : std::string()) + "}]}";
  }
  return "{\"objects\": [" + objects + "]}";
}

TEST_F(SceneManagerTest, AsyncLoadBuildsASliceAFrameAndReportsItsProgress) {
  Scenes().LoadScene(0);
  // Boot was loaded from the data folder; from here on files come from the fixture's own folder.
  // The build list must be written before BuildList::Load reads it, and set explicitly because the
  // old one is already in use.
  Assets().Root().SetFolder(folder);
  Write("build.json", R"({"scenes": ["scenes/Chain.json", "scenes/Other.json"]})");
  Write("scenes/Chain.json", ChainScene(5));  // five roots: ten steps
  Write("scenes/Other.json", ChainScene(1));
  Scenes().SetBuildList(engine::BuildList::Load(Assets().Root()));
  // Each root costs two steps, one to make it and one to read its fields. Chain's ten steps use up
  // three frames and one step of the fourth, which leaves two steps for Other's single root.
  Scenes().asyncStepsPerFrame = 3;
  Scenes().asyncTimeSlice = 1e9;  // the step budget decides, not the clock

  auto op = Scenes().LoadSceneAsync("Chain", LoadSceneMode::Additive);
  auto second = Scenes().LoadSceneAsync("Other", LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  ASSERT_NE(second, nullptr);
  Scenes().WaitForReads();
  std::vector<float> progress;
  std::vector<int> roots;
  // The limit of ten frames keeps a load that never finishes from hanging the test.
  while (!second->IsDone() && progress.size() < 10) {
    t.Frame();
    progress.push_back(op->Progress());
    // -1 marks a finished load, so that it cannot be mistaken for a root count.
    roots.push_back(op->IsDone() ? -1 : op->GetScene()->RootCount());
  }
  // A fifth for the read, the rest by steps: 3, 6, 9 of 10, then built and activated at once.
  ASSERT_EQ(progress.size(), 4u);
  // After 3 of 10 steps this is 0.9 * (0.2 + 0.24) = 0.396; the next two frames give 0.612 and
  // 0.828.
  EXPECT_NEAR(progress[0], 0.9f * (0.2f + 0.8f * 0.3f), 1e-6f);
  EXPECT_NEAR(progress[1], 0.9f * (0.2f + 0.8f * 0.6f), 1e-6f);
  EXPECT_NEAR(progress[2], 0.9f * (0.2f + 0.8f * 0.9f), 1e-6f);
  EXPECT_FLOAT_EQ(progress[3], 1.0f);
  // Frame one makes three roots. Frame two makes the last two and reads the fields of one, frame
  // three reads three more, and frame four reads the last and activates.
  EXPECT_EQ(roots, (std::vector<int>{3, 5, 5, -1})) << "objects first, then their fields";
  EXPECT_EQ(World().Find("Part0")->GetComponent<Mover>()->follow.Get(), World().Find("Part4"));
  EXPECT_TRUE(World().Find("Part0")->GetComponent<Mover>()->followSetAtAwake);
  EXPECT_TRUE(Scenes().IsSceneLoaded("Other")) << "built with the budget left, activated after the first";
  EXPECT_EQ(Errors(), "");
}

TEST_F(SceneManagerTest, HooksRunAroundAwakeInOrder) {
  std::vector<std::string> events;
  auto record = [&](const std::string& what, Scene& scene) {
    // Stays empty when the first root has no Mover, which is why the UI and "2" events carry no
    // state.
    std::string state;
    if (!scene.Roots().empty())
      if (auto* mover = scene.Roots()[0]->GetComponent<Mover>())
        state = mover->awakeCount == 0 ? " (dormant)" : " (awake)";
    events.push_back(what + " " + scene.Name() + state);
  };
  Scenes().OnSceneBuilt([&](Scene& s) { record("built", s); });
  Scenes().OnSceneLoaded([&](Scene& s, LoadSceneMode) { record("loaded", s); });
  Scenes().OnActiveSceneChanged([&](Scene& s) { record("active", s); });
  // Records the root count instead of a state, because the objects are already gone when this hook
  // runs. The returned handle is kept for RemoveHook below.
  const auto unloaded = Scenes().OnSceneUnloaded(
      [&](Scene& s) { events.push_back("unloaded " + s.Name() + " " + std::to_string(s.RootCount())); });

  Scenes().LoadScene("Boot");
  Scenes().LoadScene("1");
  Scenes().LoadScene("UI", LoadSceneMode::Additive);
  // The first entry has two spaces because the initial scene's name is empty. A Single load
  // unloads the old scene before the new one is built, and Awake runs between "built" and
  // "loaded". The additive load causes neither an "unloaded" nor an "active" event.
  EXPECT_EQ(events, (Names{"unloaded  0", "built Boot (dormant)", "loaded Boot (awake)",
                           "active Boot (awake)", "unloaded Boot 0", "built 1 (dormant)", "loaded 1 (awake)",
                           "active 1 (awake)", "built UI", "loaded UI"}));
  events.clear();
  // Only this hook is removed: scenes "1" and "UI" now go unrecorded, while the other three hooks
  // still report.
  Scenes().RemoveHook(unloaded);
  Scenes().LoadScene("2");
  EXPECT_EQ(events, (Names{"built 2", "loaded 2", "active 2"}));
}

TEST_F(SceneManagerTest, BadIndexNameOrFileIsLoggedAndNothingChanges) {
  Scenes().LoadScene("1");
  struct BadCase {
    const char* what;
    // Returns true if the load wrongly succeeded, so each case is expected to give false.
    std::function<bool()> load;
    const char* error;
  };
  const std::vector<BadCase> cases = {
      {"index past the end", [&] { return Scenes().LoadScene(5); },
       "SceneManager: build index 5 is outside the build list (5 scenes)"},
      {"negative index", [&] { return Scenes().LoadScene(-1); },
       "SceneManager: build index -1 is outside the build list"},
      {"unknown name", [&] { return Scenes().LoadScene("Menu"); },
       "SceneManager: no scene named 'Menu' in the build list"},
      {"async unknown name", [&] { return Scenes().LoadSceneAsync("Menu") != nullptr; },
       "no scene named 'Menu'"},
      {"async bad index", [&] { return Scenes().LoadSceneAsync(9) != nullptr; }, "build index 9 is outside"},
      {"broken file",
       [&] {
         Scenes().LoadScene("Broken");
         return Scenes().IsSceneLoaded("Broken");
       },
       "data/scenes/Broken.json: not valid JSON"},
      {"async broken file",
       [&] {
         // The name is in the build list, so an operation is returned; that the file is unusable
         // becomes known only after it is read.
         auto op = Scenes().LoadSceneAsync("Broken");
         Scenes().WaitForReads();
         t.Frame();  // the worker's verdict is taken at the end of the frame
         // Negated to fit the table: false means the operation ended as failed and without a
         // scene.
         return !(op->IsDone() && op->Failed() && op->GetScene() == nullptr);
       },
       "SceneManager: scene 'Broken' (build index 4) was not loaded"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps a message from an earlier case from satisfying this one.
    Log().Clear();
    EXPECT_FALSE(c.load());
    EXPECT_TRUE(Logged(c.error)) << Errors();
    // Gives a wrongly queued load the chance to take effect before the scenes are checked.
    t.Frame();
    EXPECT_EQ(Loaded(), (Names{"1"}));
    EXPECT_NE(World().Find("Level1"), nullptr);
  }
}

TEST_F(SceneManagerTest, MissingBuildListIsLoggedAndLoadsNothing) {
  // Switched before the first load, so the build list is looked for here. Index 0, valid in the
  // other tests, is then outside an empty list, and both problems are logged.
  Assets().Root().SetFolder(folder);  // the fixture's empty folder
  EXPECT_FALSE(Scenes().LoadScene(0));
  EXPECT_TRUE(Logged("content/build.json: file not found")) << Errors();
  EXPECT_TRUE(Logged("build index 0 is outside the build list (0 scenes)")) << Errors();
}

}  // namespace
}  // namespace contenttest
