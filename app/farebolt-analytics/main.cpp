// farebolt-analytics: the analytics log's command-line tool (see analytics/report/ReportTool.h).
#include <iostream>
#include <span>

#include "analytics/report/ReportTool.h"

int main(int argc, char** argv) {
  const std::span<const char* const> args(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0);
  return Tervalo::Analytics::Report::RunReportTool(args, std::cout, std::cerr);
}
