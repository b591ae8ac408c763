// One libFuzzer executable per target: FAREBOLT_FUZZ_TARGET names which (see FuzzTargets.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "targets/FuzzTargets.h"

namespace {

// Returns a function pointer. The name is looked up once, on the first call, and the static keeps
// the result for later inputs.
int (*Chosen())(fuzz::Input) {
  static int (*const run)(fuzz::Input) = [] {
    for (const fuzz::Target& target : fuzz::Targets())
      if (target.name == std::string_view(FAREBOLT_FUZZ_TARGET)) return target.run;
    return static_cast<int (*)(fuzz::Input)>(nullptr);
  }();
  return run;
}

}  // namespace

// The span only views libFuzzer's bytes; nothing is copied here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Chosen()(fuzz::Input(data, size));
}
