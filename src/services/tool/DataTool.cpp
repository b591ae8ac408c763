/*
 * Lists, changes and checks save files and preferences from the command line. RunDataTool settles
 * the arguments first, then the content folder, then the data folder, and only then hands over to
 * one function per command. Reading goes through SaveSystemJson::Inspect, which changes nothing,
 * while a save file is changed through a SaveSystemJson instance and the preferences through
 * engine::Preferences, so both keep their own format. Listings and verdicts go to `out`,
 * complaints to `err`, and the returned number tells a bad request from a failed operation.
 */
#include "services/tool/DataTool.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/assets/ContentRoot.h"
#include "engine/platform/OptionParser.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "services/save/SaveSystemJson.h"

namespace Farebolt::Tools {
namespace {

using Tervalo::Lite::Utils::SaveMode;
using Tervalo::Lite::Utils::SaveSystemJson;

// Results of RunDataTool: kBadArguments means the request itself was refused, kFailed that a
// well-formed request did not succeed, which includes a `verify` whose file does not pass.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

struct Arguments {
  // Stays empty when the option is absent, since the handler in Parse never stores an empty value;
  // DataFolder::Resolve then receives the empty text.
  std::string dataDir;
  std::string contentDir;  // empty: the default content folder (its save settings hold the digest key)
  std::vector<std::string> words;  // the command and its operands
};

// Arguments become JSON texts and file names: bytes that are not UTF-8 would fail deep inside the
// JSON library with its own words.
bool IsUtf8(std::string_view text) {
  // Each round checks one whole character. The lead byte's top bits give the number of
  // continuation bytes, and -1 marks a byte that cannot start a character, such as a stray 0x80.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    // Leads 0xC0 and 0xC1 could only encode values below 0x80, which one byte already holds. The
    // size test refuses a character cut off by the end of the text, so the loop below cannot read
    // past it.
    if (extra < 0 || (extra == 1 && lead < 0xC2) || text.size() - i <= static_cast<std::size_t>(extra))
      return false;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for 1, 2 or 3 continuation
    // bytes. For the bytes C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8 either.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

std::optional<Arguments> Parse(std::span<const char* const> args, std::string& error) {
  // All arguments are checked before the parser sees them, so option values are covered as well as
  // words. The position in the message counts from 1.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsUtf8(args[i])) {
      error = "argument " + std::to_string(i + 1) + " is not valid UTF-8";
      return std::nullopt;
    }
  }
  Arguments parsed;
  engine::OptionParser parser;
  parser.Value("--data-dir", "DIR", "the data folder", [&parsed](const std::string& v) -> std::string {
    if (v.empty()) return "--data-dir needs a folder";
    parsed.dataDir = v;
    return {};
  });
  parser.Value("--content-dir", "DIR", "the game's content folder (its save settings)",
               [&parsed](const std::string& v) -> std::string {
                 if (v.empty()) return "--content-dir needs a folder";
                 parsed.contentDir = v;
                 return {};
               });
  parser.AllowWords();
  error = parser.Parse(args);
  if (!error.empty()) return std::nullopt;
  parsed.words = parser.Words();
  return parsed;
}

// A save file named on the command line must stay inside the data folder.
bool IsPlainName(std::string_view name) {
  // Separators are refused in both styles, whatever the platform. Two dots in a row are refused
  // anywhere, so "a..b" fails too, while a single dot passes here and is left to IsSaveFileName.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// What `set` may write through the save system: the names the folder listing shows as save files.
bool IsSaveFileName(std::string_view name) {
  // The dot rule keeps out the save system's own side files, such as "SaveData.pending" and
  // "SaveData.bad". The suffix rule keeps a digest file from being edited as a save, which would
  // also give it a digest of its own. SaveFileNames applies the same two rules, so keep them in
  // step.
  return name.find('.') == std::string_view::npos && !name.ends_with(SaveSystemJson::kHashFileSuffix);
}

void ShowPreferences(const engine::DataFolder& folder, std::ostream& out) {
  const std::filesystem::path file = folder.Root() / engine::Preferences::kFileName;
  out << engine::Preferences::kFileName << ":";
  std::error_code error;
  // With the error_code form a file that cannot be examined counts as absent instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) {
    out << " none\n";
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Without exceptions, bad text comes back as a discarded value, which is not an object either;
  // the next test therefore catches both kinds of damage and is_discarded() only picks the
  // wording. An empty file reads as not valid JSON.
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
  // A folder that cannot be opened gives an empty range here, so `show` then lists no save files
  // instead of stopping.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Root(), error)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(error) || name.find('.') != std::string::npos) continue;
    if (name.ends_with(SaveSystemJson::kHashFileSuffix)) continue;
    names.push_back(name);
  }
  // Directory order is unspecified; sorting makes the listing the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

// Why a file fails its integrity check, in the words `show` and `verify` print.
std::string DigestProblem(const std::string& name, SaveSystemJson::DigestState state) {
  const std::string digestFile = name + std::string(SaveSystemJson::kHashFileSuffix);
  switch (state) {
    case SaveSystemJson::DigestState::Missing:
      return "its digest is missing: no " + digestFile;
    case SaveSystemJson::DigestState::Damaged:
      return "its digest is unreadable: " + digestFile + " holds no digest";
    case SaveSystemJson::DigestState::Changed:
      return "the file changed since its digest was written";
    // Matches and NotUsed have no problem to report. PrintVerdict relies on the empty text to
    // leave the brackets out.
    default:
      return {};
  }
}

void PrintVerdict(const std::string& name, const SaveSystemJson::Report& report, std::ostream& out) {
  // "valid" needs all three: a file that exists, a digest that passes or is not used, and no
  // damage. A file can match its digest and still be invalid because its content is not a proper
  // save. Verify repeats this condition for its exit code, so the two must change together.
  out << name << ": " << (report.exists && report.valid && report.problem.empty() ? "valid" : "invalid");
  if (report.digest == SaveSystemJson::DigestState::NotUsed && report.exists) out << " (no digest)";
  if (const std::string why = DigestProblem(name, report.digest); !why.empty()) out << " (" << why << ")";
  if (!report.problem.empty()) out << " (" << report.problem << ")";
  out << "\n";
}

void ShowSaveFile(const engine::DataFolder& folder, const std::string& name, std::ostream& out) {
  const auto report = SaveSystemJson::Inspect(folder, name, DataToolUsesHash(name));
  PrintVerdict(name, report, out);
  // Entries are printed even after an "invalid" verdict, so whatever could be read remains
  // visible. The values are already JSON text and need no dump().
  for (const auto& [key, value] : report.entries) out << "  " << key << " = " << value << "\n";
}

int Show(const engine::DataFolder& folder, std::ostream& out) {
  ShowPreferences(folder, out);
  for (const auto& name : SaveFileNames(folder)) ShowSaveFile(folder, name, out);
  // Invalid files do not change the result of `show`; only `verify` turns a verdict into an exit
  // code.
  return kOk;
}

int Set(const engine::DataFolder& folder, const std::string& file, const std::string& key,
        const std::string& jsonValue, std::ostream& out, std::ostream& err) {
  // Parsing comes before the save is opened, so a mistyped value leaves the folder untouched. Text
  // must be quoted JSON: "abc" with its quotes is accepted, a bare abc is not.
  const nlohmann::json value = nlohmann::json::parse(jsonValue, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    err << "farebolt-data: set: JSON_VALUE is not valid JSON: " << jsonValue << "\n";
    return kBadArguments;
  }
  // The cool-down is off so that a Normal save is not held back in memory, which would lose the
  // change when this short-lived object goes away.
  SaveSystemJson save(folder, file, /*saveCooldown=*/false, /*saveCooldownFrequency=*/1.0f,
                      DataToolUsesHash(file));
  bool valid = false;
  save.InitSaveData(valid);
  // A failed check is only a warning, because the system loads such a file anyway. The values read
  // from it are carried into the next write along with the new one.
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

// True for whole numbers from -2147483648 to 2147483647. The parser stores literals without a
// minus sign as unsigned, so those are compared first and negative ones go through the signed
// path. 2147483648 is refused, and so is 1.0, which parses as a fraction.
bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!value.is_number_integer()) return false;
  const auto n = value.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// Tells just two kinds apart, so it is meant for values that have already passed the
// string-or-FitsInt test.
const char* KindOf(const nlohmann::json& value) { return value.is_string() ? "a string" : "a whole number"; }

// The preferences store in its own format: a flat object of whole numbers and strings. A value keeps
// its key's kind; a damaged store is left for the game, which keeps it aside and starts empty.
int SetPref(const engine::DataFolder& folder, const std::string& key, const std::string& jsonValue,
            std::ostream& out, std::ostream& err) {
  const std::string name(engine::Preferences::kFileName);
  if (key.empty()) {
    err << "farebolt-data: set-pref: KEY must not be empty\n";
    return kBadArguments;
  }
  const nlohmann::json value = nlohmann::json::parse(jsonValue, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !(value.is_string() || FitsInt(value))) {
    err << "farebolt-data: set-pref: " << name << " holds whole numbers (32-bit) and strings; " << jsonValue
        << " is neither (a string is written with its quotes: '\"text\"')\n";
    return kBadArguments;
  }
  if (!folder.Ensure()) {
    err << "farebolt-data: set-pref: cannot create the data folder " << folder.Root().string() << "\n";
    return kFailed;
  }
  const std::filesystem::path file = folder.Root() / name;
  std::error_code error;
  // No store yet means nothing to compare with, so the checks are skipped and the key is set in a
  // new one.
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    // One entry of another kind, such as a nested object or 1.5, makes the whole store unusable.
    // Checking here, before engine::Preferences is given the file, keeps a damaged store exactly
    // as it was found.
    bool usable = root.is_object();
    if (usable)
      for (const auto& [k, v] : root.items()) usable = usable && (v.is_string() || FitsInt(v));
    if (!usable) {
      err << "farebolt-data: set-pref: " << file.string()
          << " is damaged; not changing it (the game keeps it aside as .bad and starts empty)\n";
      return kFailed;
    }
    // contains() has to come first: `root` is const, and operator[] on a const object must not be
    // given a missing key. If "volume" holds 5, setting it to "5" in quotes is refused, while 7 is
    // accepted.
    if (root.contains(key) && root[key].is_string() != value.is_string()) {
      err << "farebolt-data: set-pref: \"" << key << "\" holds " << KindOf(root[key]) << "; " << jsonValue
          << " is " << KindOf(value) << "\n";
      return kBadArguments;
    }
  }
  engine::Preferences preferences(file);
  if (value.is_string())
    preferences.SetString(key, value.get_ref<const std::string&>());
  else
    preferences.SetInt(key, value.get<int>());
  if (!preferences.Save()) {
    err << "farebolt-data: set-pref: cannot write " << file.string() << "\n";
    return kFailed;
  }
  out << name << ": " << key << " = " << value.dump() << "\n";
  return kOk;
}

int Verify(const engine::DataFolder& folder, const std::string& file, std::ostream& out) {
  const auto report = SaveSystemJson::Inspect(folder, file, DataToolUsesHash(file));
  PrintVerdict(file, report, out);
  return report.exists && report.valid && report.problem.empty() ? kOk : kFailed;
}

// Common exit for refused command lines: the problem first, then the full usage text, both on
// `err`.
int Usage(std::ostream& err, const std::string& problem) {
  err << "farebolt-data: " << problem << "\n" << DataToolUsage("farebolt-data");
  return kBadArguments;
}

}  // namespace

std::string DataToolUsage(std::string_view program) {
  const std::string p(program);
  return "usage: " + p + " [--data-dir DIR] [--content-dir DIR] show\n" + "       " + p +
         " [--data-dir DIR] set FILE KEY JSON_VALUE\n" + "       " + p +
         " [--data-dir DIR] set-pref KEY JSON_VALUE\n" + "       " + p + " [--data-dir DIR] verify FILE\n" +
         "FILE is a save file's plain name inside the data folder (SaveData, Analytics); set with FILE\n"
         "preferences.json is set-pref. Preferences hold whole numbers and strings, and a key keeps its "
         "kind.\n";
}

// Reading and writing must agree on this answer. If it were true for Analytics, `verify` would
// look for a digest that the game does not keep; if false for another file, `set` would change the
// file without renewing its digest, and the next check would report it as changed. The match is
// exact, including case.
bool DataToolUsesHash(std::string_view fileName) { return fileName != "Analytics"; }

int RunDataTool(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto parsed = Parse(args, error);
  if (!parsed) return Usage(err, error);
  const auto& words = parsed->words;
  if (words.empty()) return Usage(err, "no command");
  const std::string& command = words[0];
  // Number of words expected after the command, with SIZE_MAX standing for an unknown one. That
  // case must be handled before the count test below, where SIZE_MAX + 1 would wrap to 0.
  const std::size_t operands = command == "show"       ? 0
                               : command == "set"      ? 3
                               : command == "set-pref" ? 2
                               : command == "verify"   ? 1
                                                       : SIZE_MAX;
  if (operands == SIZE_MAX) return Usage(err, "unknown command \"" + command + "\"");
  // From here on words[1] up to words[operands] exist, which the indexing below depends on.
  if (words.size() != operands + 1) return Usage(err, command + ": wrong number of arguments");
  const bool namesFile = command == "set" || command == "verify";
  if (namesFile && !IsPlainName(words[1]))
    return Usage(err, "FILE must be a plain file name inside the data folder, not \"" + words[1] + "\"");
  // The store's name contains a dot and would fail IsSaveFileName, so it is recognised first and
  // sent to SetPref instead.
  const bool preferences = namesFile && words[1] == engine::Preferences::kFileName;
  if (namesFile && !preferences && !IsSaveFileName(words[1]))
    return Usage(
        err, "\"" + words[1] + "\" is not a save file (save files have no extension and are not digests)");
  if (preferences && command == "verify")
    return Usage(err,
                 std::string(engine::Preferences::kFileName) + " has no digest to verify; show lists it");

  // This has to happen before a command runs: the save settings are resolved on first use and then
  // kept, so a content folder chosen later would not affect the digest key.
  if (!parsed->contentDir.empty() && !engine::ContentRoot::LocateForProcess(parsed->contentDir, error))
    return Usage(err, error);
  // The optional lets the folder be made inside one try block and used in the next. A folder that
  // cannot be resolved is thus a usage error (2), while an exception from a command gives 1.
  std::optional<engine::DataFolder> folder;
  try {
    folder.emplace(engine::DataFolder::Resolve(parsed->dataDir));
  } catch (const std::runtime_error& e) {
    return Usage(err, e.what());
  }
  try {
    if (command == "show") return Show(*folder, out);
    if (command == "set-pref") return SetPref(*folder, words[1], words[2], out, err);
    // Here words[1] is the file name, so key and value sit one place further on than for
    // `set-pref`. This test must stay ahead of the general `set` below, which would open the
    // preferences as a save file.
    if (command == "set" && preferences) return SetPref(*folder, words[2], words[3], out, err);
    if (command == "set") return Set(*folder, words[1], words[2], words[3], out, err);
    // Only `verify` can still be left, as unknown commands were turned away above. A new command
    // needs its own line before this one as well as an operand count.
    return Verify(*folder, words[1], out);
  } catch (const std::exception& e) {
    err << "farebolt-data: " << command << ": " << e.what() << "\n";
    return kFailed;
  }
}

}  // namespace Farebolt::Tools
