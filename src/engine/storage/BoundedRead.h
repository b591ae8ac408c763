#pragma once
// engine::ReadFileBounded: reads a whole outside file (content, data folder, command-line files) with a
// size limit, so a huge or endless file (a 1 GB scene, /dev/zero as a recording) is refused after at
// most `limit` bytes with an error that names the file, instead of filling memory. A folder, a missing
// file or one that cannot be read are errors too. Nothing throws; `error` says why ("file not
// found", "larger than 32 MB; refused") and the caller logs it after the file's name.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Limits per kind of file: far above anything the game writes or ships, far below what hurts.
namespace read_limit {
inline constexpr std::uint64_t kMiB = 1024 * 1024;
inline constexpr std::uint64_t kContentJson = 32 * kMiB;  // scenes, templates, settings, build list
inline constexpr std::uint64_t kModel = 64 * kMiB;        // glTF, GLB and their buffers
inline constexpr std::uint64_t kImage = 32 * kMiB;        // textures
inline constexpr std::uint64_t kSound = 64 * kMiB;
inline constexpr std::uint64_t kVideo = 256 * kMiB;
inline constexpr std::uint64_t kDataFile = 16 * kMiB;  // saves, preferences, cursors, digests, ids
inline constexpr std::uint64_t kRecording = 16 * kMiB;
inline constexpr std::uint64_t kEventLog = 256 * kMiB;
}  // namespace read_limit

std::optional<std::string> ReadFileBounded(const std::filesystem::path& file, std::uint64_t limit,
                                           std::string& error);

// The size check alone, for files another library opens by name (sounds, video): true when `file`
// is a file (not a folder) of at most `limit` bytes; `error` says why not.
bool CheckFileBounded(const std::filesystem::path& file, std::uint64_t limit, std::string& error);

}  // namespace engine
