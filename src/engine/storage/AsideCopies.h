#pragma once
// engine::KeepAside: puts a damaged file where the next write will not touch it, so that what it
// held can still be recovered by hand. The newest copy is always "<file>.bad"; the ones before it
// move on to "<file>.bad.2", "<file>.bad.3" … up to kAsideCopies, and the oldest beyond that is
// dropped: damage that repeats keeps the latest copies without filling the disk.
// Returns the copy's path; on failure `error` is set and the earlier copies are as they were before
// the new one was made (the shifting happens only once the new copy is written aside).
#include <filesystem>
#include <system_error>

namespace engine {

inline constexpr int kAsideCopies = 5;

enum class AsideMode { Copy, Move };

// The path of aside copy `n` (1 is "<file>.bad", the newest).
std::filesystem::path AsidePath(const std::filesystem::path& file, int n);
std::filesystem::path KeepAside(const std::filesystem::path& file, AsideMode mode, std::error_code& error);

}  // namespace engine
