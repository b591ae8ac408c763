/*
 * Turns a command line into a funnel report on the console and, if asked, a page on disk. Parse
 * yields either the arguments or an error text, and RunReportTool maps each outcome to a stream
 * and an exit status. The log is read once into one FunnelReport, which renders both the table and
 * the page. The table is printed before the page is written, so a failed page write still leaves
 * the table on `out`.
 */
#include "analytics/report/ReportTool.h"

#include <filesystem>
#include <optional>

#include "analytics/report/FunnelReport.h"
#include "analytics/sdk/EventService.h"
#include "engine/storage/AtomicFileWriter.h"

namespace Tervalo::Analytics::Report {
namespace {

constexpr std::string_view kProgram = "farebolt-analytics";

struct Arguments {
  bool help = false;
  std::string dataDir;
  std::optional<std::string> html;
};

// Fills `error` and returns nullopt for a bad command line.
std::optional<Arguments> Parse(std::span<const char* const> args, std::string& error) {
  Arguments parsed;
  bool command = false;
  // One pass in which options may stand anywhere: "--html f.html report data" parses like "report
  // data --html f.html". When --html is repeated, the last file wins.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (arg == "--html" || arg.starts_with("--html=")) {
      if (arg != "--html") {
        // 7 is the length of "--html=", so "--html=out.html" leaves "out.html"; a bare "--html="
        // leaves empty text, which is refused below.
        parsed.html = std::string(arg.substr(7));
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like, and ++i keeps the loop from reading
        // it a second time.
        parsed.html = args[++i];
      } else {
        error = "option \"--html\" needs a file";
        return std::nullopt;
      }
      if (parsed.html->empty()) {
        error = "option \"--html\" needs a file";
        return std::nullopt;
      }
    } else if (arg.starts_with("-")) {
      error = "unknown option \"" + std::string(arg) + "\"";
      return std::nullopt;
    } else if (!command) {
      if (arg != "report") {
        error = "unknown command \"" + std::string(arg) + "\"";
        return std::nullopt;
      }
      command = true;
    } else if (parsed.dataDir.empty()) {
      parsed.dataDir = arg;
    } else {
      error = "unexpected argument \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  // Help needs neither command nor folder, but a bad argument elsewhere on the line has already
  // returned an error by now.
  if (parsed.help) return parsed;
  if (!command)
    error = "no command given";
  else if (parsed.dataDir.empty())
    error = "report needs the data folder (DATA_DIR)";
  if (!error.empty()) return std::nullopt;
  return parsed;
}

}  // namespace

std::string ReportToolUsage(std::string_view program) {
  return "usage: " + std::string(program) + " report DATA_DIR [--html FILE]\n" +
         "  prints the per-level funnel of DATA_DIR/analytics/events.jsonl; --html also writes it as a "
         "page\n";
}

int RunReportTool(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<Arguments> parsed = Parse(args, error);
  if (!parsed) {
    err << kProgram << ": " << error << "\n" << ReportToolUsage(kProgram);
    return 2;
  }
  if (parsed->help) {
    out << ReportToolUsage(kProgram);
    return 0;
  }
  const std::filesystem::path log = std::filesystem::path(parsed->dataDir) / Sdk::EventService::kLogFile;
  const FunnelReport report = FunnelReport::FromLog(log);
  if (!report.Found()) {
    err << kProgram << ": no event log at " << log.string() << "\n";
    return 1;
  }
  out << "Analytics funnel of " << log.string() << "\n" << report.ToText();
  if (!parsed->html) return 0;
  std::string writeError;
  if (!engine::WriteFileAtomically(*parsed->html, report.ToHtml("Farebolt level funnel"), &writeError)) {
    err << kProgram << ": " << writeError << "\n";
    return 1;
  }
  out << "wrote " << *parsed->html << "\n";
  return 0;
}

}  // namespace Tervalo::Analytics::Report
