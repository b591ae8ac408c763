#include "engine/storage/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/storage/DataFolderSync.h"

namespace engine {
namespace {

// Writes everything, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Drops what was taken: if 4 of 10 bytes went out, the next pass writes the other 6.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Creates the temporary as a new file of our own: never through a link planted at its name (which
// would make us write wherever it points) and never into a file someone else holds open. What is at
// the name already (a temporary a crash left, a link, a file) is removed first; only the name goes,
// not what a link points to. Someone racing to plant it again makes the open fail, not follow.
int CreateExclusively(const std::filesystem::path& temp) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return -1;
  }
  errno = EEXIST;
  return -1;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare file name has an empty parent path, which open() would reject, so the current folder
  // stands in for it.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  temp_ = target_;
  temp_ += ".tmp";
}

AtomicFileWriter::~AtomicFileWriter() {
  if (staged_) RemoveTemp();
}

bool AtomicFileWriter::Stage(std::string_view contents) {
  error_.clear();
  staged_ = false;
  const int fd = CreateExclusively(temp_);
  if (fd < 0) return Fail("cannot create", temp_);
  // From here on the temporary exists: a failure below must not leave it behind.
  staged_ = true;
  bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
  int failure = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    errno = failure;
    Fail("cannot write", temp_);
    RemoveTemp();
    staged_ = false;
    return false;
  }
  return true;
}

bool AtomicFileWriter::Commit() {
  if (!staged_)
    throw std::logic_error("AtomicFileWriter::Commit without a successful Stage(); stage the contents first");
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace", target_);
    RemoveTemp();
    staged_ = false;
    return false;
  }
  staged_ = false;
  // The new name lives in the folder's own data; sync it so the rename is as durable as the contents.
  const std::filesystem::path folder = FolderOf(target_);
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  SyncDataFolder();
  return true;
}

bool AtomicFileWriter::Fail(std::string_view what, const std::filesystem::path& path) {
  error_ = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
  return false;
}

void AtomicFileWriter::RemoveTemp() {
  std::error_code ignored;
  std::filesystem::remove(temp_, ignored);
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents, std::string* error) {
  AtomicFileWriter writer(target);
  if (writer.Stage(contents) && writer.Commit()) return true;
  if (error) *error = writer.Error();
  return false;
}

}  // namespace engine
