// farebolt-data: the data folder's command-line tool (see services/tool/DataTool.h).
#include <iostream>
#include <span>

#include "services/tool/DataTool.h"

int main(int argc, char** argv) {
  const std::span<const char* const> args(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0);
  return Farebolt::Tools::RunDataTool(args, std::cout, std::cerr);
}
