// Every runtime room's components can be authored in content: one scene using them loads without a
// content error and with its values and references in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// A mono 16-bit PCM WAV file of `frames` silent frames at 8 kHz.
std::string SilentWav(std::uint32_t frames) {
  // WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
  // 8000 is 0x1F40 and becomes 40 1F 00 00. Zero bytes survive because the string is built from a
  // list of characters and not from a C string.
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Two bytes per frame, for one channel of 16 bits.
  const std::uint32_t bytes = frames * 2;
  // The RIFF size leaves out its own first 8 bytes: 4 for `WAVE`, 24 for the format chunk and 8
  // for the data header make 36, plus the samples. The format fields are PCM, one channel, 8000
  // frames a second, 16000 bytes a second, 2 bytes a frame and 16 bits a sample.
  return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
         u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

TEST(EngineTypesTest, RuntimeComponentsLoadFromASceneFile) {
  test::TempFolder folder;
  // The folders have to exist before the files are written into them.
  std::filesystem::create_directories(folder.Path() / "scenes");
  std::filesystem::create_directories(folder.Path() / "clips");
  std::filesystem::create_directories(folder.Path() / "sounds");
  test::WriteFile(folder.Path() / "sounds" / "beep.wav", SilentWav(4000));
  // Makes the room the first scene in the list, the one that `LoadScene(0)` picks below.
  test::WriteFile(folder.Path() / "build.json", R"({"scenes": ["scenes/Room.json"]})");
  test::WriteFile(folder.Path() / "clips" / "wave.json", R"({"name": "wave", "length": 1.0, "loop": true,
    "curves": [{"path": "Arm", "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 1, 0]}]}]})");
  // The id `body` is used by two fields of different kinds, the joint's body and the camera's
  // target. There is a single box collider, which lets the checks find that object by type.
  test::WriteFile(folder.Path() / "scenes" / "Room.json", R"({"objects": [
    {"name": "Body", "id": "body", "components": [
      {"type": "BoxCollider", "size": [2, 1, 1], "isTrigger": true},
      {"type": "Rigidbody", "mass": 3, "isKinematic": true}]},
    {"name": "Limb", "components": [
      {"type": "SphereCollider", "radius": 0.25},
      {"type": "Rigidbody"},
      {"type": "CharacterJoint", "connectedBody": "body", "swing1Limit": 30}]},
    {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 50, "isMain": true}]},
    {"name": "Rig", "components": [{"type": "VirtualCamera", "priority": 100, "follow": "body"}]},
    {"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": "sounds/beep.wav", "volume": 0.5, "spatialBlend": 1, "loop": true},
      {"type": "AudioListener"}]},
    {"name": "Dancer", "components": [{"type": "AnimationPlayer"}],
     "children": [{"name": "Arm"}]}]})");

  test::TestWorld t;
  // Must come before the scene is loaded, since the build list, the scene and the sound are read
  // from this folder.
  t.World().Module<engine::Assets>().Root().SetFolder(folder.Path());
  ASSERT_TRUE(t.World().Module<engine::SceneManager>().LoadScene(0));
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);

  auto* box = t.World().FindObjectOfType<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, engine::Vector3(2, 1, 1));
  EXPECT_TRUE(box->isTrigger);
  auto* joint = t.World().FindObjectOfType<engine::CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  // The scene has two rigidbodies, so the expected one is fetched from the box's own object
  // instead of being searched for by type.
  EXPECT_EQ(joint->connectedBody.Get(), box->GetGameObject().GetComponent<engine::Rigidbody>());
  EXPECT_FLOAT_EQ(joint->swing1Limit, 30.0f);
  auto* rig = t.World().FindObjectOfType<engine::camera::VirtualCamera>();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->priority, 100);
  // Here the same id gives the object's transform, because that is what the camera follows.
  EXPECT_EQ(rig->follow.Get(), &box->GetTransform());
  EXPECT_FLOAT_EQ(t.World().FindObjectOfType<engine::camera::Camera>()->fieldOfView, 50.0f);

  auto* speaker = t.World().FindObjectOfType<engine::audio::AudioSource>();
  ASSERT_NE(speaker, nullptr);
  ASSERT_NE(speaker->clip, nullptr);
  // 4000 frames at 8000 a second last half a second, so the sound's header and data were both
  // read.
  EXPECT_FLOAT_EQ(speaker->clip->Length(), 0.5f);
  EXPECT_FLOAT_EQ(speaker->volume, 0.5f);
  EXPECT_FLOAT_EQ(speaker->spatialBlend, 1.0f);
  EXPECT_TRUE(speaker->loop);

  // No component in the scene names this clip, so it is loaded separately, by its path without the
  // extension.
  auto clip = t.World().Module<engine::Assets>().Load<engine::anim::AnimationClip>("clips/wave");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
  // Counted again because loading the clip could have logged errors after the first check.
  EXPECT_EQ(t.Log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
