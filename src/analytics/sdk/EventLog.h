#pragma once
// Tervalo::Analytics::Sdk::EventLog: the JSON Lines file the SDK appends every event to
// ("analytics/events.jsonl" in the data folder).
//
// Each Append is one write(2) of the whole line and its line break on a file opened for appending,
// with no buffering in the process: once Append returns, the line is the kernel's, so a crash or a kill
// of the game loses at most the event being written. A line cut short that way (the file not ending in
// a line break) is cut off when the log is opened next, logged once, so the next event starts on a
// line of its own. (A power cut may still lose what the system had not written out; Sync() forces that,
// and the SDK calls it when it shuts down.)
// A log that cannot be opened or written is logged once; Append then returns nullopt and the game goes
// on. Main thread only; one EventLog per file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tervalo::Analytics::Sdk {

class EventLog {
 public:
  // One complete line of the file and the offset just past its line break.
  struct Line {
    std::string text;
    std::uint64_t end = 0;
  };

  explicit EventLog(std::filesystem::path file);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& File() const { return file_; }
  // The file's length, which is also where the next line starts.
  std::uint64_t Size() const { return size_; }

  // Appends `line` (which must not hold a line break) and a line break; the offset past it, or
  // nullopt when the write failed.
  std::optional<std::uint64_t> Append(std::string_view line);
  void Sync();

  // The complete lines of `file` from byte `offset` on (a torn last line is left out); empty when the
  // file is missing, not a file, or shorter than `offset`. At most the last `limit` bytes are read (a
  // warning says so): what lies before them is older than any queue keeps.
  static constexpr std::uint64_t kReadLimit = std::uint64_t{256} << 20;
  static std::vector<Line> ReadFrom(const std::filesystem::path& file, std::uint64_t offset = 0,
                                    std::uint64_t limit = kReadLimit);

 private:
  void Open();
  void RepairTornTail();
  void ReportOnce(std::string_view what, int error);

  std::filesystem::path file_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string scratch_;
  bool reported_ = false;
};

}  // namespace Tervalo::Analytics::Sdk
