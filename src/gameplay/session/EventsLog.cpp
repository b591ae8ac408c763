/*
 * Writes signals and sounds to a file as they happen, one JSON object per line. Open creates the
 * file first and then installs two taps, one on the signal bus and one on the audio device; they
 * lead to Seen and Heard, which build a line and pass it to Write. WriteEnd adds the summary from
 * the session, and the destructor removes the taps before closing the file.
 */
#include "gameplay/session/EventsLog.h"

#include <optional>

#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WriteContext.h"
#include "engine/signals/SignalBus.h"
#include "engine/signals/TypeName.h"
#include "framework/level/LevelManager.h"
#include "framework/storage/StorageManager.h"
#include "gameplay/session/GameSession.h"

namespace Farebolt::Session {

EventsLog::~EventsLog() {
  // Only a tap that still points to this log is removed, so one installed later by another log
  // stays.
  if (engine::signals::SignalBus::Tap().context == this) engine::signals::SignalBus::SetTap({});
  // An open file shows that Open got as far as installing the play tap; a log that failed to open
  // leaves the device's tap alone.
  if (auto* audio = world_.FindModule<engine::audio::AudioDevice>(); audio && file_) audio->SetPlayTap({});
  if (file_) std::fclose(file_);
}

bool EventsLog::Open(const std::filesystem::path& file, std::string& error) {
  // The file's own folder is made when missing, and nothing above it: a mistyped path should not
  // leave a trail of folders behind.
  std::error_code ec;
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    const std::filesystem::path above = folder.parent_path();
    if (!above.empty() && !std::filesystem::is_directory(above, ec)) {
      error = "cannot write the events file '" + file.string() + "': the folder '" + above.string() +
              "' does not exist";
      return false;
    }
    // A failure here is not reported separately: the fopen below then fails and names the path.
    std::filesystem::create_directory(folder, ec);
  }
  // Binary mode keeps each line end a single byte on Windows too. An existing file is emptied.
  file_ = std::fopen(file.string().c_str(), "wb");
  if (!file_) {
    error = "cannot write the events file '" + file.string() + "'";
    return false;
  }
  engine::signals::SignalBus::SetTap({&EventsLog::Seen, this});
  world_.Module<engine::audio::AudioDevice>().SetPlayTap(
      [this](const engine::audio::AudioSource&, const engine::audio::AudioClip& clip) {
        Heard(clip.Name());
      });
  return true;
}

const char* EventsLog::StateName(int state) {
  switch (static_cast<Qorvex::GameState>(state)) {
    case Qorvex::GameState::WaitingToStart:
      return "WaitingToStart";
    case Qorvex::GameState::Running:
      return "Running";
    case Qorvex::GameState::Complete:
      return "Complete";
    case Qorvex::GameState::Fail:
      return "Fail";
  }
  // Reached only by a number that matches none of the enumerators.
  return "WaitingToStart";
}

// Static because the tap takes a plain function and a context pointer; self is the log that Open
// passed in.
void EventsLog::Seen(void* self, const std::type_info& type, const void* record) {
  auto& log = *static_cast<EventsLog*>(self);
  const engine::reflect::TypeRegistry& types = log.world_.Module<engine::Assets>().Types();
  // Keys in the order the format gives them.
  nlohmann::ordered_json line;
  line["frame"] = log.world_.GetTime().FrameCount();
  line["time"] = log.world_.GetTime().GameTimePrecise();
  if (const engine::reflect::TypeInfo* info = types.Find(std::type_index(type))) {
    engine::reflect::WriteContext ctx(types);
    line["signal"] = info->Name();
    // A plain json object sorts its keys, so the fields come out alphabetically; the trip through
    // text only converts them to the ordered type.
    const nlohmann::json fields = types.WriteFields(*info, record, ctx);
    line["fields"] =
        fields.is_object() ? nlohmann::ordered_json::parse(fields.dump()) : nlohmann::ordered_json::object();
  } else {
    line["signal"] = engine::signals::detail::Demangle(type.name());
    line["fields"] = nlohmann::ordered_json::object();
  }
  log.Write(line.dump());
}

void EventsLog::Heard(const std::string& clip) {
  nlohmann::ordered_json line;
  line["frame"] = world_.GetTime().FrameCount();
  line["time"] = world_.GetTime().GameTimePrecise();
  line["sound"] = clip;
  Write(line.dump());
}

void EventsLog::WriteEnd(GameSession& session) {
  nlohmann::ordered_json end;
  end["frame"] = world_.GetTime().FrameCount();
  end["time"] = world_.GetTime().GameTimePrecise();
  // The outcome as heard: a failed level may already have been reloaded by an instant restart.
  const std::optional<Qorvex::GameState> outcome = session.Outcome();
  // The session keeps the first outcome it heard, so state and score belong to that moment, while
  // currency, level and high score below are read now.
  end["state"] = StateName(static_cast<int>(outcome ? *outcome : session.State()));
  Qorvex::StorageManager& storage = session.Storage();
  end["score"] = outcome ? session.OutcomeScore() : storage.CurrentScore();
  end["currency"] = storage.Currency();
  end["level"] = storage.CurrentLevel();
  end["highScore"] = storage.HighScore();
  nlohmann::ordered_json line;
  line["end"] = end;
  Write(line.dump());
  // Puts the finished record on its way to the file even if the log stays open for longer.
  if (file_) std::fflush(file_);
}

// A line must hold no raw line break; dump() without an indent gives that, as it escapes breaks
// inside strings. Without an open file nothing is written or counted.
void EventsLog::Write(const std::string& line) {
  if (!file_) return;
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  ++lines_;
}

}  // namespace Farebolt::Session
