#pragma once
// engine::AtomicFileWriter: replaces a file so that a crash at any moment leaves either the old file
// or the new one, never a torn mix. Every writer of the project (preferences, save files, analytics)
// goes through it.
//   Stage(contents)  writes the new contents to a temporary beside the target ("<name>.tmp"), flushes
//                    and syncs it; the target is untouched. The temporary is always a file created
//                    afresh (O_EXCL | O_NOFOLLOW): whatever was at its name, a link included, is
//                    removed, never written through
//   Commit()         renames the temporary over the target and syncs the folder, so the rename
//                    itself survives a power cut
// A writer destroyed between the two (an error, an exception, a test standing in for a crash) removes
// its temporary and leaves the target as it was. Failures return false with Error() naming the path;
// nothing throws for a disk problem. WriteFileAtomically() does both steps for the common case.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::filesystem::path target);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool Stage(std::string_view contents);
  bool Commit();

  const std::filesystem::path& Target() const { return target_; }
  const std::filesystem::path& TempPath() const { return temp_; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string_view what, const std::filesystem::path& path);
  void RemoveTemp();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string error_;
  bool staged_ = false;
};

// Stage and Commit in one call; on failure `error` (when given) receives the message.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::string* error = nullptr);

}  // namespace engine
