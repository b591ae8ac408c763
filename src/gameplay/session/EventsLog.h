#pragma once
// Farebolt::Session::EventsLog: the JSON Lines record of a scripted run. While it is open, every
// signal fired on any bus is one line, in firing order:
//   {"frame": F, "time": T, "signal": "<record's content name>", "fields": {<its reflected fields>}}
// (frame = the world's frame count, time = game time in seconds; a record type the registry does not
// know is written by its C++ name with empty fields), and every sound that starts playing is one line,
//   {"frame": F, "time": T, "sound": "<clip name>"}
// (the clip's file name without its extension: "step"). WriteEnd adds the last line,
//   {"end": {"frame": F, "time": T, "state": "<GameState>", "score": S, "currency": C, "level": L,
//            "highScore": H}}
// read from the session's outcome (state and run score as heard, when there was one; otherwise the
// level manager's state and the current score) and StorageManager. One log at a time (it owns the bus's tap);
// the file is written as the run goes, flushed at the end line and closed with the log. A file that cannot be
// opened is an error (Open returns false with the reason).
#include <cstdio>
#include <filesystem>
#include <string>
#include <typeinfo>

namespace engine {
class World;
}

namespace Farebolt::Session {

class GameSession;

class EventsLog {
 public:
  explicit EventsLog(engine::World& world) : world_(world) {}
  ~EventsLog();
  EventsLog(const EventsLog&) = delete;
  EventsLog& operator=(const EventsLog&) = delete;

  bool Open(const std::filesystem::path& file, std::string& error);
  void WriteEnd(GameSession& session);
  std::size_t Lines() const { return lines_; }

  static const char* StateName(int state);

 private:
  static void Seen(void* self, const std::type_info& type, const void* record);
  void Heard(const std::string& clip);
  void Write(const std::string& line);

  engine::World& world_;
  std::FILE* file_ = nullptr;
  std::size_t lines_ = 0;
};

}  // namespace Farebolt::Session
