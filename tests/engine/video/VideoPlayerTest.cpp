#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VideoFixture.h"
#include "engine/assets/Assets.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "engine/video/detail/Ffmpeg.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace videotest {
namespace {

using engine::video::VideoPlayer;
using engine::video::VideoSystem;

// 1/8 s frames add up exactly, so a 1 s video ends on the 8th frame after Play.
constexpr float kFrame = 0.125f;

// Players resolve their clip paths in the world's content folder: the scratch folder here.
void UseContentFolder(test::TestWorld& world, const ScratchDir& dir) {
  world.World().Module<engine::Assets>().Root().SetFolder(dir.Path());
}

// Gives each test a fresh one-second clip and a world whose content folder holds it.
class VideoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ten frames at 10 fps. A fatal failure here keeps the test body from running without its
    // clip.
    ASSERT_TRUE(WriteTestVideo(dir.File(clip), 64, 48, 10, 10));  // 1 s
    UseContentFolder(t, dir);
  }

  // Expects a path relative to the content folder. The counting listener is added first, so it has
  // already run when listeners added by a test are called.
  VideoPlayer& MakePlayer(const std::string& path) {
    auto& player = t.Create("Splash").AddComponent<VideoPlayer>();
    player.clipPath = path;
    player.AddEndListener([this, self = &player](VideoPlayer& p) {
      ++ends;
      EXPECT_EQ(&p, self);
    });
    return player;
  }

  // Declared before the world, so the world and its players are destroyed before the folder is
  // removed.
  ScratchDir dir;
  std::string clip = "splash.mp4";
  test::TestWorld t{kFrame};
  int ends = 0;
};

TEST_F(VideoFixture, EndsAfterItsDurationOfGameTime) {
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Length(), 1.0);
  // Seven frames make 0.875 s, just short of the end; the eighth reaches 1.0 exactly.
  t.Frames(7);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(ends, 0);
  t.Frame();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ends, 1);
  // Running on shows that the end is reported once and not again on later frames.
  t.Frames(10);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(player.Frame().Empty());  // headless: no pictures
}

TEST_F(VideoFixture, TimeScaleStretchesTheVideo) {
  t.World().GetTime().SetTimeScale(0.5f);
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  // At half speed a frame advances the video by 0.0625 s, so 15 frames reach 0.9375 s and the 16th
  // ends it.
  t.Frames(15);
  EXPECT_EQ(ends, 0);
  t.Frame();
  EXPECT_EQ(ends, 1);
}

TEST_F(VideoFixture, LoopingFiresTheEndEveryLoopAndKeepsPlaying) {
  VideoPlayer& player = MakePlayer(clip);
  player.isLooping = true;
  player.Play();
  t.Seconds(2.5f);
  EXPECT_TRUE(player.IsPlaying());
  // The ends fall at 1 s and 2 s, and the remaining half second is the position in the third loop.
  EXPECT_EQ(ends, 2);
  EXPECT_DOUBLE_EQ(player.Time(), 0.5);
}

TEST_F(VideoFixture, StopEndsWithoutAnEndEventAndPlayStartsOver) {
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  t.Seconds(0.5f);
  player.Stop();
  t.Seconds(1.0f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(ends, 0);
  player.Play();
  player.Play();  // already playing: no restart
  t.Seconds(0.5f);
  // Had Play resumed from where Stop left off, the time would now be 1.0.
  EXPECT_DOUBLE_EQ(player.Time(), 0.5);
}

TEST_F(VideoFixture, UnplayableFilesAreLoggedAndEndOnTheNextFrame) {
  const std::string garbage = dir.File("garbage.mp4");
  std::ofstream(garbage) << "not a video at all";
  const std::string soundOnly = dir.File("sound.wav");
  {
    // The enclosing block closes this stream, so the bytes are in the file before a player opens
    // it.
    std::ofstream wav(soundOnly, std::ios::binary);  // a valid, empty 8 kHz mono WAV: no video stream
    const unsigned char header[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                      'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                      1,   0,   0x40, 0x1f, 0,   0,   0x80, 0x3e, 0,   0,   2,
                                      0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
    wav.write(reinterpret_cast<const char*>(header), sizeof header);
  }
  for (const std::string& path :
       {std::string("missing.mp4"), std::string("garbage.mp4"), std::string("sound.wav"), std::string()}) {
    SCOPED_TRACE(path);
    // A world for each path, so an error logged for an earlier one cannot satisfy the log check
    // below.
    test::TestWorld w{kFrame};
    UseContentFolder(w, dir);
    auto& player = w.Create("Splash").AddComponent<VideoPlayer>();
    int fired = 0;
    player.AddEndListener([&](VideoPlayer&) { ++fired; });
    player.clipPath = path;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(fired, 0);  // never inside Play: a caller may subscribe after starting
    w.Frame();
    EXPECT_EQ(fired, 1);
    w.Frames(3);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Error, "cannot play \"" + path + "\""));
  }
}

// A clip path comes from content: even a playable file is refused when the path reaches outside
// the content folder, and the player ends on the next frame as for any unplayable file.
TEST_F(VideoFixture, PathsOutsideTheContentFolderAreRefused) {
  // A real, playable clip sits here, so a refusal can only come from its path.
  test::TempFolder outside;  // beside the content folder, under the same temporary folder
  const std::string elsewhere = (outside / "elsewhere.mp4").string();
  ASSERT_TRUE(WriteTestVideo(elsewhere, 16, 16, 2, 10));
  // The "../" path below reaches the clip only if both folders share a parent. Without that it
  // would name a missing file, and the case would prove nothing about leaving the folder.
  ASSERT_EQ(outside.Path().parent_path(), dir.Path().parent_path());
  const std::string escape = "../" + outside.Path().filename().string() + "/elsewhere.mp4";
  struct Case {
    std::string path;
    std::string reason;
  };
  // The second path steps into "clips" and back out before it leaves, so a check for a leading
  // ".." alone would miss it. The third names the same clip by its full path and must give its own
  // reason.
  for (const Case& c :
       {Case{escape, "leaves the content folder"}, Case{"clips/../" + escape, "leaves the content folder"},
        Case{elsewhere, "is absolute"}}) {
    SCOPED_TRACE(c.path);
    test::TestWorld w{kFrame};
    UseContentFolder(w, dir);
    auto& player = w.Create("Splash").AddComponent<VideoPlayer>();
    int fired = 0;
    player.AddEndListener([&](VideoPlayer&) { ++fired; });
    player.clipPath = c.path;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    w.Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Error, "cannot play \"" + c.path + "\""));
    EXPECT_TRUE(w.Log().Contains(engine::LogLevel::Error, c.reason));
  }
  // The same file inside the folder plays.
  std::filesystem::copy_file(elsewhere, dir.File("inside.mp4"));
  // The copy has the same content, so the path alone made the difference.
  VideoPlayer& player = MakePlayer("inside.mp4");
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoFixture, AnEndListenerMayDestroyThePlayer) {
  VideoPlayer& player = MakePlayer(clip);
  int later = 0;
  // Destroys the player while its listeners are being called. The counting listener from
  // MakePlayer has run by then, the one added after this must not, and the player reference is
  // dead from here on.
  player.AddEndListener([&](VideoPlayer& p) { t.World().DestroyImmediate(p.GetGameObject()); });
  player.AddEndListener([&](VideoPlayer&) { ++later; });
  player.Play();
  // Runs past the end of the clip, so frames also pass after the player is gone.
  t.Seconds(1.5f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(t.World().Find("Splash"), nullptr);
}

TEST_F(VideoFixture, RemovedListenersHearNothing) {
  VideoPlayer& player = MakePlayer(clip);
  int removed = 0;
  const int id = player.AddEndListener([&](VideoPlayer&) { ++removed; });
  // Removal goes by the id that adding returned and leaves the other listener in place, as the
  // count of ends shows.
  player.RemoveEndListener(id);
  player.Play();
  t.Seconds(1.0f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(removed, 0);
}

// Compares the middle pixel with the expected colour, four bytes to a pixel with alpha last. In a
// 64 × 48 picture that pixel is 24 * 64 + 32 = 1568, at byte 6272. The tolerance of 8 absorbs
// rounding and lossy coding, yet stays below the 20 in red and 15 in green that separate
// neighbouring frames.
void ExpectColour(const engine::video::VideoFrame& frame, const Rgb& expected) {
  ASSERT_FALSE(frame.Empty());
  const std::size_t centre = (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(frame.pixels[centre + c], expected[c], 8) << "channel " << c;
  EXPECT_EQ(frame.pixels[centre + 3], 255);
}

TEST_F(VideoFixture, DecodesTheFrameDueAtTheCurrentTime) {
  // Switched on before Play, since the first picture is expected as soon as Play returns.
  t.World().Module<VideoSystem>().SetDecodeFrames(true);
  VideoPlayer& player = MakePlayer(clip);
  player.isLooping = true;
  player.Play();
  // Held by reference, so the later checks see each new picture the player puts in it.
  const auto& frame = player.Frame();
  ASSERT_EQ(frame.width, 64);
  ASSERT_EQ(frame.height, 48);
  EXPECT_EQ(frame.pixels.size(), 64u * 48u * 4u);
  ExpectColour(frame, ColourOfFrame(0));

  t.Frames(4);  // 0.5 s
  // 0.5 s at 10 fps is frame 5, colour (120, 125, 100).
  ExpectColour(frame, ColourOfFrame(5));
  const auto serial = frame.serial;
  // Stops the video's clock while world frames go on, so the frame due stays the same.
  t.World().GetTime().SetTimeScale(0.0f);
  t.Frame();
  EXPECT_EQ(frame.serial, serial);  // the same picture is not converted again
  t.World().GetTime().SetTimeScale(1.0f);

  t.Frames(6);  // 1.25 s: the second loop, a quarter in
  EXPECT_EQ(ends, 1);
  // 0.25 s into the loop falls between frames 2 and 3, and the one already begun is shown.
  ExpectColour(frame, ColourOfFrame(2));
}

// What follows a video (the level after the splash) must not share the process with FFmpeg: the
// libraries are mapped while a decoder is open and closed again once the video has ended, while the
// last picture stays shown.
TEST_F(VideoFixture, TheEndClosesTheDecoderAndUnloadsFfmpegButKeepsTheLastPicture) {
  t.World().Module<VideoSystem>().SetDecodeFrames(true);
  VideoPlayer& player = MakePlayer(clip);
  player.Play();
  EXPECT_TRUE(engine::video::detail::FfmpegLoaded());
  EXPECT_EQ(engine::video::detail::FfmpegUses(), 1);
  t.Frames(4);
  EXPECT_TRUE(engine::video::detail::FfmpegLoaded());

  t.Frames(6);  // 1.25 s: past the end
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(engine::video::detail::FfmpegUses(), 0);
  EXPECT_FALSE(engine::video::detail::FfmpegLoaded());
  ASSERT_EQ(player.Frame().width, 64);
  ExpectColour(player.Frame(), ColourOfFrame(8));  // the picture of the last frame before the end (0.875 s)

  player.Play();  // a later video loads the libraries again
  EXPECT_TRUE(engine::video::detail::FfmpegLoaded());
  ExpectColour(player.Frame(), ColourOfFrame(0));
  player.Stop();
  EXPECT_FALSE(engine::video::detail::FfmpegLoaded());
}

}  // namespace
}  // namespace videotest
