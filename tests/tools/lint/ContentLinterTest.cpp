// The content linter finds one fault in each small broken folder, says where, and passes a clean one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "tools/lint/ContentLinter.h"

namespace {

using Farebolt::Tools::ContentLinter;
using Farebolt::Tools::LintProblem;

// Runs the content linter on small game folders written to disk and compares the problems it
// returns with what each folder was built to provoke. kClean is the shared starting point: a test
// copies it, replaces or adds files, and hands the list to LintWith, which writes them out and
// returns the findings. Tests of accepted content fail once per problem found. The parameterised
// Broken test puts one faulty file into each folder and demands a single problem whose line starts
// with the expected text, so a problem in kClean itself would upset the broken cases as well.
struct File {
  // Relative to the content folder; folders named in it are created when the file is written.
  const char* path;
  // Both pointers refer to string literals, so copying a File copies two pointers and the text
  // outlives every test.
  const char* contents;
};

// A minimal clean game: a build list, level settings that match it, one level with a path.
const std::vector<File> kClean = {
    {"build.json", R"({"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}, "scenes/1.json"]})"},
    {"scenes/Boot.json", R"({"objects": []})"},
    {"scenes/1.json", R"({"objects": [
      {"name": "Route", "components": [{"type": "Path"}], "children": [
        {"name": "Block", "components": [{"type": "Block"}], "children": [
          {"name": "A", "components": [{"type": "NodeComplex"}]},
          {"name": "B", "transform": {"position": [0, 0, 10]}, "components": [{"type": "NodeComplex"}]}]}]}]})"},
    {"settings/GeneralSettings.json", R"({"type": "GeneralSettings",
      "levelSettings": {"levelLoadType": "SequenceThenRandom", "totalLevels": 1, "repeatFrom": 1}})"},
    {"settings/Labels.json", R"({"type": "UI.Floating.FloatingImageTextInstaller"})"},
};

// Each call writes to its own temporary folder, so one case's faulty file cannot show up in
// another's result. Files are written in list order, which is why callers replace an entry rather
// than append a second one with the same path.
std::vector<LintProblem> LintWith(const std::vector<File>& files) {
  // Lives until the return value has been built, so the folder object still exists while the
  // linter runs. Callers read the problems after it is gone.
  test::TempFolder folder;
  // The expected lines in the table start with "content/", the name given here, so the two have to
  // be changed together.
  const std::filesystem::path content = folder.Path() / "content";
  for (const File& file : files) {
    // For "scenes/1.json" this makes content/scenes; for "build.json" the parent is content
    // itself. A folder that an earlier file already made is not an error.
    std::filesystem::create_directories((content / file.path).parent_path());
    test::WriteFile(content / file.path, file.contents);
  }
  // The linter is given only the root folder, not the list, so it has to find the added files by
  // itself.
  return ContentLinter(content).Run();
}

TEST(ContentLinterTest, ACleanFolderHasNoProblems) {
  const auto problems = LintWith(kClean);
  // One failure per problem, each with its full line, shows everything that is wrong at once
  // instead of a bare count.
  for (const auto& p : problems) ADD_FAILURE() << p.Line();
}

// Covers both forms of an entry: the object with a "file" field and the bare string. "scenes/Boot"
// has to lead to scenes/Boot.json and "scenes/1" to scenes/1.json, both of which kClean supplies.
TEST(ContentLinterTest, ABuildListEntryWithoutItsExtensionIsTheJsonFileTheGameLoads) {
  std::vector<File> files = kClean;
  // Relies on build.json being the first entry of kClean. With another order this would overwrite
  // some other file and leave two build lists in the vector.
  files[0] = {"build.json", R"({"scenes": [{"name": "Boot", "file": "scenes/Boot"}, "scenes/1"]})"};
  const auto problems = LintWith(files);
  for (const auto& p : problems) ADD_FAILURE() << p.Line();
}

TEST(ContentLinterTest, FilesThatAreThereAndEmptyNamesPass) {
  std::vector<File> files = kClean;
  // Plain text under a .png name: a linter that tried to decode the image would report it and fail
  // the test.
  files.push_back({"ui/badge.png", "not checked as an image, only found"});
  // This level is not named in build.json, and no problem is expected for that. The broken cases
  // that add scenes/2.json depend on the same tolerance to end up with a single problem.
  files.push_back({"scenes/2.json", R"({"objects": [{"name": "Badge", "components": [
      {"type": "Image", "sprite": "ui/badge.png"}, {"type": "Text", "font": ""}]}]})"});
  const auto problems = LintWith(files);
  for (const auto& p : problems) ADD_FAILURE() << p.Line();
}

struct BrokenCase {
  // Becomes the last part of the test's name through the lambda that ends the table, so it must be
  // unique and use only letters, digits and underscores, as GoogleTest demands.
  const char* name;
  File file;             // added to (or replacing) the clean folder
  // Compared as a prefix, so it can stop where the wording should stay free. UnknownField ends
  // after the field's place, while NoCloseCallsToPower goes on to pin the allowed range and the
  // offending value.
  const char* expected;  // the start of the one problem line
};

// Adds nothing to its base; TEST_P and the table need a common suite name, and GetParam comes from
// the base.
class Broken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(Broken, ReportsTheFaultWithItsFileAndField) {
  std::vector<File> files = kClean;
  const BrokenCase& c = GetParam();
  // Drops the kClean file with the same path, if there is one: TooManyLevels replaces
  // settings/GeneralSettings.json, while scenes/2.json matches nothing and is simply added. Making
  // one side a std::string compares the text; two const char* would compare addresses.
  std::erase_if(files, [&](const File& f) { return std::string(f.path) == c.file.path; });
  files.push_back(c.file);
  const auto problems = LintWith(files);
  // Any other count stops the test here, because the next line indexes problems[0]. It also means
  // that one fault must not set off follow-up reports. The message tests for an empty list before
  // it touches the first element.
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems[0].Line() + " …");
  // With a start position of 0, rfind can match only at the very beginning. Text found further in
  // gives npos, not 0, and fails.
  EXPECT_EQ(problems[0].Line().rfind(c.expected, 0), 0u) << problems[0].Line();
}

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, Broken,
    ::testing::Values(
        BrokenCase{"SyntaxError",
                   {"scenes/2.json", "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}"},
                   "content/scenes/2.json: /: JSON syntax error at line 3, column 14"},
        BrokenCase{"UnknownComponent",
                   {"scenes/2.json", R"({"objects": [{"components": [{"type": "Teleporter"}]}]})"},
                   "content/scenes/2.json: /objects/0/components/0/type: unknown component type"},
        BrokenCase{"UnknownField",
                   {"scenes/2.json",
                    R"({"objects": [{"components": [{"type": "BoxCollider", "sise": [1, 1, 1]}]}]})"},
                   "content/scenes/2.json: /objects/0/components/0/sise:"},
        BrokenCase{"WrongKind",
                   {"scenes/2.json",
                    R"({"objects": [{"components": [{"type": "SphereCollider", "radius": "big"}]}]})"},
                   "content/scenes/2.json: /objects/0/components/0/radius:"},
        BrokenCase{
            "BrokenReference",
            {"scenes/2.json",
             R"({"objects": [{"components": [{"type": "CharacterJoint", "connectedBody": "nobody"}]}]})"},
            "content/scenes/2.json: /objects/0/components/0/connectedBody:"},
        BrokenCase{
            "MissingAsset",
            {"scenes/2.json",
             R"({"objects": [{"components": [{"type": "MeshRenderer", "materials": ["materials/Nope"]}]}]})"},
            "content/scenes/2.json: /objects/0/components/0/materials/0:"},
        BrokenCase{"PathWithOneNode",
                   {"scenes/2.json", R"({"objects": [{"name": "Route", "components": [{"type": "Path"}],
                     "children": [{"name": "Only", "components": [{"type": "NodeComplex"}]}]}]})"},
                   "content/scenes/2.json: /Route: the Path has 1 node(s)"},
        BrokenCase{
            "UntaggedObstacle",
            {"scenes/2.json",
             R"({"objects": [{"name": "Walker", "components": [{"type": "ResourceDrop"}]}]})"},
            "content/scenes/2.json: /Walker: an object with a ResourceDrop must be tagged \"Obstacle\""},
        BrokenCase{
            "NoCloseCallsToPower",
            {"scenes/2.json",
             R"({"objects": [{"name": "Player", "components": [{"type": "PlayerPowerup", "closeCallToPower": 0}]}]})"},
            "content/scenes/2.json: /Player/PlayerPowerup/closeCallToPower: must be from 1 to 1000 (it is "
            "0)"},
        BrokenCase{
            "HugeMultiplier",
            {"scenes/2.json",
             R"({"objects": [{"name": "Train", "components": [{"type": "CompartmentSpawner", "startMultiplier": 1e12}]}]})"},
            "content/scenes/2.json: /Train/CompartmentSpawner/startMultiplier: must be from 1 to 1000"},
        // Bonus runs: pieces of the runner kit that would load but never work.
        BrokenCase{"RunnerWithoutKitBindings",
                   {"scenes/2.json", R"({"objects": [{"name": "Runner", "components": [
                     {"type": "ComplexPathFollower"}, {"type": "PathRunner"}], "children": [
                     {"name": "Body", "components": [{"type": "Qorvex.Runner.SwerveInputMovement"}]}]}]})"},
                   "content/scenes/2.json: /: a scene with a PathRunner needs a BonusInstaller"},
        BrokenCase{"RunnerThatCannotSteer",
                   {"scenes/2.json", R"({"objects": [{"name": "Level", "components": [
                     {"type": "BonusInstaller", "floatingText": "settings/Labels"}]},
                     {"name": "Runner", "components": [{"type": "ComplexPathFollower"}, {"type": "PathRunner"}]}]})"},
                   "content/scenes/2.json: /Runner: a PathRunner's runner needs a SwerveInputMovement"},
        BrokenCase{
            "PropThatHurtsNobody",
            {"scenes/2.json", R"({"objects": [{"name": "Slider", "components": [
                     {"type": "MoveLocalLoop", "target": "bar"}], "children": [{"name": "Bar", "id": "bar",
                     "components": [{"type": "BoxCollider"}]}]}]})"},
            "content/scenes/2.json: /Slider: what 'target' moves has no solid collider tagged \"Obstacle\""},
        BrokenCase{"StepGateWithoutTrigger",
                   {"scenes/2.json", R"({"objects": [{"name": "Gate", "components": [
                     {"type": "StepGate", "multiplier": 2}, {"type": "BoxCollider"}]}]})"},
                   "content/scenes/2.json: /Gate: a step gate needs a trigger collider"},
        BrokenCase{"StepGateMultiplyingBeyondCounting",
                   {"scenes/2.json", R"({"objects": [{"name": "Gate", "components": [
                     {"type": "StepGate", "multiplier": 1e9}, {"type": "BoxCollider", "isTrigger": true}]}]})"},
                   "content/scenes/2.json: /Gate/StepGate/multiplier: must be above 0 and at most 100"},
        BrokenCase{"CoinThatCannotBePicked",
                   {"scenes/2.json", R"({"objects": [{"name": "Coin", "components": [
                     {"type": "BoxCollider", "isTrigger": true}, {"type": "ResourceGainCollectible"}]}]})"},
                   "content/scenes/2.json: /Coin: a collectible must be tagged \"Resource\""},
        BrokenCase{"UnknownSettingsType",
                   {"settings/Odd.json", R"({"type": "NoSuchSettings"})"},
                   "content/settings/Odd.json: /type: unknown settings type"},
        BrokenCase{
            "SettingsOutOfRange",
            {"settings/GameSettings.json",
             R"({"type": "GameSettings", "visualSettings": {"showWinUIAfter": -1}})"},
            "content/settings/GameSettings.json: /visualSettings/showWinUIAfter: must not be negative"},
        BrokenCase{"TooManyLevels",
                   {"settings/GeneralSettings.json", R"({"type": "GeneralSettings",
                     "levelSettings": {"levelLoadType": "SequenceThenRandom", "totalLevels": 3, "repeatFrom": 1}})"},
                   "content/settings/GeneralSettings.json: /levelSettings/totalLevels: 3 levels"},
        BrokenCase{
            "BuildListNamesAMissingFile",
            {"build.json", R"({"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}, "scenes/1.json",
                                     "scenes/Gone.json"]})"},
            "content/build.json: /scenes/2: names \"scenes/Gone.json\", which does not exist"},
        BrokenCase{
            "BuildListEntryOutsideTheFolder",
            {"build.json", R"({"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}, "scenes/1.json",
                                     {"name": "Far", "file": "../elsewhere/Far.json"}]})"},
            "content/build.json: /scenes/2: content path '../elsewhere/Far.json' leaves the content folder"},
        BrokenCase{
            "MissingSprite",
            {"scenes/2.json",
             R"({"objects": [{"name": "Badge", "components": [{"type": "Image", "sprite": "ui/gone.png"}]}]})"},
            "content/scenes/2.json: /objects/0/components/0/sprite: names the file \"ui/gone.png\", which is "
            "not in the content folder"},
        BrokenCase{
            "SpriteNamedWithoutItsFile",
            {"scenes/2.json",
             R"({"objects": [{"name": "Power", "components": [{"type": "PowerPanelUI", "activeSprite": "board"}]}]})"},
            "content/scenes/2.json: /objects/0/components/0/activeSprite: names the file \"board\""},
        BrokenCase{"MissingTexture",
                   {"materials/Tile.json", R"({"type": "Material", "texture": "textures/tile.png"})"},
                   "content/materials/Tile.json: /texture: names the file \"textures/tile.png\""},
        BrokenCase{
            "MissingFont",
            {"scenes/2.json",
             R"({"objects": [{"name": "Title", "components": [{"type": "Text", "font": "fonts/Gone.ttf"}]}]})"},
            "content/scenes/2.json: /objects/0/components/0/font: names the file \"fonts/Gone.ttf\""},
        BrokenCase{"UnknownKindOfFile",
                   {"misc/notes.json", R"({"hello": 1})"},
                   "content/misc/notes.json: /: not a scene, template"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
