// A player's files survive the process dying at any moment: a child writes the save file (with its
// digest) and the preferences in a loop with a changing value, and is killed with SIGKILL at random
// points. After each kill both files must be a whole version, the one last reported written or the
// one after it, the save file's digest must verify, and the game's loaders must accept them.
// FAREBOLT_KILL_ROUNDS raises the number of kills (the default keeps ./test.sh quick).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "services/save/SaveSystemJson.h"
#include "support/TempFolder.h"

namespace {

using Tervalo::Lite::Utils::SaveMode;
using Tervalo::Lite::Utils::SaveSystemJson;

constexpr const char* kCounter = "counter";

int Rounds() {
  const char* text = std::getenv("FAREBOLT_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 200;
}

// The child: from `start` on, writes value n into both files, then reports n on the pipe. Never returns.
[[noreturn]] void WriteForever(const std::filesystem::path& root, int start, int reportFd) {
  engine::DataFolder folder(root);
  SaveSystemJson save(folder, "SaveData", false, 1.0f, true);
  bool valid = false;
  save.InitSaveData(valid);
  engine::Preferences preferences = engine::Preferences::InFolder(folder);
  for (int n = start;; ++n) {
    save.SetValue(kCounter, n, SaveMode::Force);
    preferences.SetInt(kCounter, n);
    preferences.Save();
    const std::int32_t done = n;
    if (write(reportFd, &done, sizeof done) != sizeof done) _exit(3);
  }
}

struct Written {
  int last = -1;  // the last value both files reported written; -1 before the first
};

// Reads every report the child made before it died.
Written Drain(int readFd, Written written) {
  std::int32_t value = 0;
  while (read(readFd, &value, sizeof value) == sizeof value) written.last = value;
  return written;
}

void CheckFiles(const std::filesystem::path& root, const Written& written, int round) {
  SCOPED_TRACE("kill " + std::to_string(round) + ", last written " + std::to_string(written.last));
  engine::DataFolder folder(root);
  const SaveSystemJson::Report report = SaveSystemJson::Inspect(folder, "SaveData", true);
  if (report.exists) {
    EXPECT_TRUE(report.problem.empty()) << report.problem;
    EXPECT_TRUE(report.valid) << "the digest does not match the save file";
  }
  SaveSystemJson save(folder, "SaveData", false, 1.0f, true);
  bool valid = false;
  save.InitSaveData(valid);
  EXPECT_TRUE(valid);
  const int saved = save.GetValue<int>(kCounter, -1);
  EXPECT_GE(saved, written.last);
  EXPECT_LE(saved, written.last + 1);

  engine::Preferences preferences = engine::Preferences::InFolder(folder);
  const int stored = preferences.GetInt(kCounter, -1);
  EXPECT_GE(stored, written.last);
  EXPECT_LE(stored, written.last + 1);
  EXPECT_FALSE(std::filesystem::exists(root / "preferences.json.bad")) << "the preferences were damaged";
  EXPECT_FALSE(std::filesystem::exists(root / "SaveData.bad")) << "the save file was damaged";
}

TEST(KillMidSaveTest, EveryKillLeavesAWholeVerifiedVersionOfEachFile) {
  test::TempFolder folder;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pause(0, 3000);  // microseconds before the kill
  Written written;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteForever(folder.Path(), written.last + 1, fds[1]);
    }
    close(fds[1]);
    // Let it write a few versions on some rounds and none on others, then kill it mid-flight.
    usleep(static_cast<useconds_t>(pause(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    written = Drain(fds[0], written);
    close(fds[0]);
    CheckFiles(folder.Path(), written, round);
    if (HasFailure()) return;
  }
}

}  // namespace
