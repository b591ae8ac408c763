/*
 * Appends events as lines to a file through a raw descriptor and reads them back by byte offset.
 * Opening measures the file and removes an unfinished last line; from then on size_ follows the
 * end of the last whole line. Append returns that offset, and ReadFrom takes such an offset to
 * continue behind a line already handled. Reading is static and opens the file separately, so it
 * needs no EventLog object.
 */
#include "analytics/sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace Tervalo::Analytics::Sdk {

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) { Open(); }

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

void EventLog::ReportOnce(std::string_view what, int error) {
  // One flag covers every kind of failure reported here, so after an open error a later append
  // error stays silent.
  if (reported_) return;
  reported_ = true;
  engine::Log::Error("TERVALO ANALYTICS: {}: {} ({}); events are not logged to the file", file_.string(),
                     what, std::strerror(error));
}

void EventLog::Open() {
  std::error_code ec;
  // The error code is ignored because a folder that could not be made shows up as a failed open
  // just below.
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Read access is needed by RepairTornTail, which uses pread on this descriptor. O_APPEND puts
  // each write at the current end, also after the file was cut shorter.
  fd_ = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    ReportOnce("cannot open the event log", errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) == 0) size_ = static_cast<std::uint64_t>(info.st_size);
  RepairTornTail();
}

void EventLog::RepairTornTail() {
  if (size_ == 0) return;
  char last = '\n';
  if (::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) != 1 || last == '\n') return;
  // Find the start of the torn line: just past the last line break, or the file's start.
  std::uint64_t keep = 0;
  char buffer[4096];
  // Searches backwards in blocks of up to 4096 bytes. A found line break makes keep at least 1, so
  // 0 means none found yet.
  for (std::uint64_t end = size_; end > 0 && keep == 0;) {
    const std::uint64_t begin = end > sizeof buffer ? end - sizeof buffer : 0;
    const auto got = ::pread(fd_, buffer, end - begin, static_cast<off_t>(begin));
    if (got <= 0) break;
    for (auto i = got; i > 0; --i)
      if (buffer[i - 1] == '\n') {
        // i is one past the line break's index. With "ab", a line break and "cd" (5 bytes), the
        // break is at index 2, keep becomes 3 and the 2 bytes of "cd" are dropped.
        keep = begin + static_cast<std::uint64_t>(i);
        break;
      }
    end = begin;
  }
  if (::ftruncate(fd_, static_cast<off_t>(keep)) != 0) {
    ReportOnce("cannot cut off a torn last line", errno);
    return;
  }
  engine::Log::Warning(
      "TERVALO ANALYTICS: {}: the last event was cut short ({} bytes, an interrupted run); it is dropped",
      file_.string(), size_ - keep);
  size_ = keep;
}

std::optional<std::uint64_t> EventLog::Append(std::string_view line) {
  if (fd_ < 0) return std::nullopt;
  // Line and line break are joined first so that one write can carry both; the member string is
  // reused to save an allocation per event.
  scratch_.assign(line);
  scratch_.push_back('\n');
  std::size_t written = 0;
  while (written < scratch_.size()) {
    const auto n = ::write(fd_, scratch_.data() + written, scratch_.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure too, or the loop could spin forever; it sets no
    // errno, so EIO is reported.
    if (n <= 0) {
      ReportOnce("cannot append to the event log", n < 0 ? errno : EIO);
      // A part that did land is cut off again, so the file keeps whole lines only.
      if (written > 0 && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0)
        engine::Log::Error("TERVALO ANALYTICS: {}: a part-written event could not be cut off",
                           file_.string());
      return std::nullopt;
    }
    written += static_cast<std::size_t>(n);
  }
  // size_ moves only once the whole line has landed, which is why the failure path above can cut
  // back to it.
  size_ += written;
  return size_;
}

void EventLog::Sync() {
  if (fd_ >= 0) ::fdatasync(fd_);
}

std::vector<EventLog::Line> EventLog::ReadFrom(const std::filesystem::path& file, std::uint64_t offset,
                                               std::uint64_t limit) {
  std::vector<Line> lines;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return lines;
  const std::uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return lines;
  std::ifstream in(file, std::ios::binary);
  if (!in) return lines;
  std::uint64_t position = offset;
  bool skipFirst = false;
  if (size > offset && size - offset > limit) {
    // Only the newest `limit` bytes are read; the line cut at their start is skipped.
    position = size - limit;
    skipFirst = true;
    engine::Log::Warning(
        "TERVALO ANALYTICS: {} holds {} MB past where reading starts; only its last {} MB are read",
        file.string(), (size - offset) >> 20, limit >> 20);
  }
  in.seekg(static_cast<std::streamoff>(position));
  if (!in) return lines;
  std::string text;
  if (skipFirst && std::getline(in, text)) {
    if (in.eof()) return lines;
    position += text.size() + 1;
  }
  while (std::getline(in, text)) {
    // getline sets eof only when it met the end of the file before a line break.
    if (in.eof()) break;  // no line break after it: a torn last line
    // The 1 is the line break, which getline removes; without it each later end offset would drift
    // by a byte.
    position += text.size() + 1;
    lines.push_back({std::move(text), position});
    text.clear();
  }
  return lines;
}

}  // namespace Tervalo::Analytics::Sdk
