// Every input kept for the file-reader fuzzers (the seed corpus and the crashes a fuzzing run
// found, once fixed) goes through the same entry points in the normal test build, so a reader that
// once crashed on a file stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = fs::path(FAREBOLT_SOURCE_DIR) / "tests" / "fuzz";

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> KeptInputs(std::string_view target) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "crashes"}) {
    const fs::path folder = kFuzzFolder / kind / std::string(target);
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

class CorpusReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(CorpusReplay, EveryKeptInputIsReadWithoutACrash) {
  const fuzz::Target& target = GetParam();
  const std::vector<fs::path> inputs = KeptInputs(target.name);
  ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << target.name << " under " << kFuzzFolder;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::vector<std::uint8_t> bytes = ReadBytes(input);
    EXPECT_EQ(target.run(fuzz::Input(bytes.data(), bytes.size())), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay,
                         ::testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
