#pragma once
// The farebolt-analytics tool:
//   report DATA_DIR [--html FILE]   prints the per-level funnel of DATA_DIR/analytics/events.jsonl
//                                   (FunnelReport) and, with --html, writes it as a page with a chart
//   --help                          prints the usage
// A bad command line prints the error and the usage on `err` and returns 2; a data folder without an
// event log, or a page that cannot be written, returns 1.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace Tervalo::Analytics::Report {

// `args` excludes the program name. Returns the exit status.
int RunReportTool(std::span<const char* const> args, std::ostream& out, std::ostream& err);
std::string ReportToolUsage(std::string_view program);

}  // namespace Tervalo::Analytics::Report
