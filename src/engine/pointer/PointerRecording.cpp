/*
 * Saves a pointer recording as text and parses it back. Save formats the header, the screen line
 * and one line per frame into a single string before handing it to the atomic writer. Load reads
 * the text within a size limit, then a Reader walks it as a small state machine: header first,
 * then screen, then frames, stopping at the first line that does not fit.
 */
#include "engine/pointer/PointerRecording.h"
#include "engine/core/FromChars.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFileWriter.h"
#include "engine/storage/BoundedRead.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "farebolt-pointer 1";

// Splits a line into its blank-separated words.
std::vector<std::string_view> Words(std::string_view line) {
  // The views point into the caller's line, so they hold only until that buffer changes; Read uses
  // them up before its next getline.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave start equal to i, so no empty word is added and words[0].front() in
    // Read is valid.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool Parse(std::string_view word, T& out) {
  // The number must fill the whole word: "12x" stops at x, so end falls short and the parse fails.
  const auto [end, error] = engine::FromChars(word.data(), word.data() + word.size(), out);
  return error == std::errc() && end == word.data() + word.size();
}

// Reads the file line by line, remembering where it is so that every error can say so.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : file_(file) {}

  std::optional<PointerRecording> Read(std::istream& in) {
    PointerRecording recording;
    bool header = false;
    bool screen = false;
    std::string line;
    while (std::getline(in, line)) {
      ++lineNumber_;
      const auto words = Words(line);
      if (words.empty() || words[0].front() == '#') continue;
      if (!header) {
        // Comparing word lists lets extra spaces, tabs or a trailing \r pass.
        if (Words(kHeader) != words) return Fail("header", "expected \"farebolt-pointer 1\"");
        header = true;
      } else if (!screen) {
        // The count is tested first, so a shorter line never reaches words[1] to words[3].
        if (words.size() != 4 || words[0] != "screen" || !Parse(words[1], recording.screen.width) ||
            !Parse(words[2], recording.screen.height) || !Parse(words[3], recording.screen.dpi) ||
            recording.screen.width <= 0 || recording.screen.height <= 0)
          return Fail("screen", "expected \"screen <width> <height> <dpi>\" with a positive size");
        screen = true;
      } else {
        int held = 0;
        PointerSample sample;
        if (words.size() != 3 || !Parse(words[0], held) || (held != 0 && held != 1) ||
            !Parse(words[1], sample.position.x) || !Parse(words[2], sample.position.y))
          return Fail("frame", "expected \"<held 0|1> <x> <y>\"");
        sample.held = held == 1;
        recording.frames.push_back(sample);
      }
    }
    // At end of input, an empty file reports the header and a file with just the header reports
    // the screen; zero frames is accepted.
    if (!screen) return Fail(header ? "screen" : "header", "missing");
    return recording;
  }

 private:
  std::nullopt_t Fail(std::string_view field, std::string_view problem) const {
    Log::Error("PointerRecording: {}:{}: {}: {}", file_.string(), lineNumber_, field, problem);
    return std::nullopt;
  }

  // A reference, so the path must outlive the Reader, as it does inside Load.
  const std::filesystem::path& file_;
  int lineNumber_ = 0;
};

}  // namespace

bool PointerRecording::Save(const std::filesystem::path& file) const {
  std::string text = fmt::format("{}\nscreen {} {} {}\n", kHeader, screen.width, screen.height, screen.dpi);
  // fmt writes the shortest text that reads back as the same float, so a replay is exact.
  for (const PointerSample& s : frames)
    text += fmt::format("{} {} {}\n", s.held ? 1 : 0, s.position.x, s.position.y);
  std::string error;
  if (WriteFileAtomically(file, text, &error)) return true;
  Log::Error("PointerRecording: cannot save: {}", error);
  return false;
}

std::optional<PointerRecording> PointerRecording::Load(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = ReadFileBounded(file, read_limit::kRecording, error);
  if (!text) {
    Log::Error("PointerRecording: {}: {}", file.string(), error);
    return std::nullopt;
  }
  std::istringstream in(*text);
  return Reader(file).Read(in);
}

}  // namespace engine
