#include "services/tool/DataTool.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "services/save/SaveSystemJson.h"

namespace Farebolt::Tools {
namespace {

using Tervalo::Lite::Utils::SaveMode;
using Tervalo::Lite::Utils::SaveSystemJson;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

struct Arguments {
  std::string dataDir;
  std::vector<std::string> words;  // the command and its operands
};

std::optional<Arguments> Parse(std::span<const char* const> args, std::string& error) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--data-dir") {
      if (i + 1 >= args.size() || std::string_view(args[i + 1]).empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
      parsed.dataDir = args[++i];
    } else if (arg.starts_with("--data-dir=")) {
      parsed.dataDir = arg.substr(11);
      if (parsed.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (arg.starts_with("--")) {
      error = "unknown option \"" + std::string(arg) + "\"";
      return std::nullopt;
    } else {
      parsed.words.emplace_back(arg);
    }
  }
  return parsed;
}

// A save file named on the command line must stay inside the data folder.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void ShowPreferences(const engine::DataFolder& folder, std::ostream& out) {
  const std::filesystem::path file = folder.Root() / engine::Preferences::kFileName;
  out << engine::Preferences::kFileName << ":";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    out << " none\n";
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    out << " damaged (" << (root.is_discarded() ? "not valid JSON" : "not a JSON object") << ")\n";
    return;
  }
  out << "\n";
  for (const auto& [key, value] : root.items()) out << "  " << key << " = " << value.dump() << "\n";
}

// Save files are the folder's names without an extension; digest files are shown with their owner.
std::vector<std::string> SaveFileNames(const engine::DataFolder& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root(), error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(error) || name.find('.') != std::string::npos) continue;
    if (name.ends_with(SaveSystemJson::kHashFileSuffix)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ShowSaveFile(const engine::DataFolder& folder, const std::string& name, std::ostream& out) {
  const auto report = SaveSystemJson::Inspect(folder, name, DataToolUsesHash(name));
  out << name << ": " << (report.valid ? "valid" : "invalid");
  if (!DataToolUsesHash(name)) out << " (no digest)";
  if (!report.problem.empty()) out << " (" << report.problem << ")";
  out << "\n";
  for (const auto& [key, value] : report.entries) out << "  " << key << " = " << value << "\n";
}

int Show(const engine::DataFolder& folder, std::ostream& out) {
  ShowPreferences(folder, out);
  for (const auto& name : SaveFileNames(folder)) ShowSaveFile(folder, name, out);
  return kOk;
}

int Set(const engine::DataFolder& folder, const std::string& file, const std::string& key,
        const std::string& jsonValue, std::ostream& out, std::ostream& err) {
  const nlohmann::json value = nlohmann::json::parse(jsonValue, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    err << "farebolt-data: set: JSON_VALUE is not valid JSON: " << jsonValue << "\n";
    return kBadArguments;
  }
  SaveSystemJson save(folder, file, /*saveCooldown=*/false, /*saveCooldownFrequency=*/1.0f,
                      DataToolUsesHash(file));
  bool valid = false;
  save.InitSaveData(valid);
  if (!valid) err << "farebolt-data: " << file << " failed its integrity check before this change\n";
  try {
    save.SetValue(key, value, SaveMode::Normal);
  } catch (const std::invalid_argument& e) {
    err << "farebolt-data: set: " << e.what() << "\n";
    return kBadArguments;
  }
  out << file << ": " << key << " = " << value.dump() << "\n";
  return kOk;
}

int Verify(const engine::DataFolder& folder, const std::string& file, std::ostream& out) {
  const auto report = SaveSystemJson::Inspect(folder, file, DataToolUsesHash(file));
  const bool passes = report.exists && report.valid && report.problem.empty();
  out << file << ": " << (passes ? "valid" : "invalid");
  if (!report.problem.empty()) out << " (" << report.problem << ")";
  out << "\n";
  return passes ? kOk : kFailed;
}

int Usage(std::ostream& err, const std::string& problem) {
  err << "farebolt-data: " << problem << "\n" << DataToolUsage("farebolt-data");
  return kBadArguments;
}

}  // namespace

std::string DataToolUsage(std::string_view program) {
  const std::string p(program);
  return "usage: " + p + " [--data-dir DIR] show\n" + "       " + p +
         " [--data-dir DIR] set FILE KEY JSON_VALUE\n" + "       " + p + " [--data-dir DIR] verify FILE\n" +
         "FILE is a save file's plain name inside the data folder (SaveData, Analytics).\n";
}

bool DataToolUsesHash(std::string_view fileName) { return fileName != "Analytics"; }

int RunDataTool(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = Parse(args, error);
  if (!parsed) return Usage(err, error);
  const auto& words = parsed->words;
  if (words.empty()) return Usage(err, "no command");
  const std::string& command = words[0];
  const std::size_t operands = command == "show"     ? 0
                               : command == "set"    ? 3
                               : command == "verify" ? 1
                                                     : SIZE_MAX;
  if (operands == SIZE_MAX) return Usage(err, "unknown command \"" + command + "\"");
  if (words.size() != operands + 1) return Usage(err, command + ": wrong number of arguments");
  if (operands > 0 && !IsPlainName(words[1]))
    return Usage(err, "FILE must be a plain file name inside the data folder, not \"" + words[1] + "\"");

  std::optional<engine::DataFolder> folder;
  try {
    folder.emplace(engine::DataFolder::Resolve(parsed->dataDir));
  } catch (const std::runtime_error& e) {
    return Usage(err, e.what());
  }
  try {
    if (command == "show") return Show(*folder, out);
    if (command == "set") return Set(*folder, words[1], words[2], words[3], out, err);
    return Verify(*folder, words[1], out);
  } catch (const std::exception& e) {
    err << "farebolt-data: " << command << ": " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace Farebolt::Tools
