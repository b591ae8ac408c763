/*
 * Loads a file into a string, or only checks its size, under a byte limit given by the caller.
 * Both functions test the size the file system reports before anything is read; the reader also
 * counts the bytes as they arrive, because that size can be out of date or meaningless.
 */
#include "engine/storage/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Rounds up, so a limit of 1 byte reads "1 MB" and not "0 MB", while exactly 32 MiB stays "32 MB".
std::string Megabytes(std::uint64_t bytes) {
  return std::to_string((bytes + read_limit::kMiB - 1) / read_limit::kMiB) + " MB";
}

std::string Why(const std::filesystem::path&, const std::string& why) { return why; }

std::string TooLarge(const std::filesystem::path& file, std::uint64_t limit) {
  return Why(file, "larger than " + Megabytes(limit) + "; refused");
}

// Closes the descriptor on every path out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool CheckFileBounded(const std::filesystem::path& file, std::uint64_t limit, std::string& error) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    error = Why(file, errno == ENOENT ? "file not found" : std::strerror(errno));
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = Why(file, "is a folder, not a file");
    return false;
  }
  // Stricter than ReadFileBounded: nobody counts bytes here, so a pipe or device, whose size says
  // nothing, cannot be let through.
  if (!S_ISREG(info.st_mode)) {
    error = Why(file, "is not a regular file");
    return false;
  }
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    error = TooLarge(file, limit);
    return false;
  }
  return true;
}

std::optional<std::string> ReadFileBounded(const std::filesystem::path& file, std::uint64_t limit,
                                           std::string& error) {
  // Opened before it is examined, so the checks below describe the very file being read even if
  // its name is replaced meanwhile.
  Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    error = Why(file, errno == ENOENT ? "file not found" : std::strerror(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) {
    error = Why(file, std::strerror(errno));
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    error = Why(file, "is a folder, not a file");
    return std::nullopt;
  }
  // A regular file's size is known up front; a device or a pipe is read until the limit says stop.
  if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > limit) {
    error = TooLarge(file, limit);
    return std::nullopt;
  }
  std::string text;
  if (S_ISREG(info.st_mode)) text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Why(file, std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    // Tested before appending, so the text never exceeds the limit. With a limit of 100000, a
    // first chunk of 65536 passes and a second full one (131072) is refused.
    if (text.size() + static_cast<std::size_t>(n) > limit) {
      error = TooLarge(file, limit);
      return std::nullopt;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace engine
