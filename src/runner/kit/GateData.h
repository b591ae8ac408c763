#pragma once
// Qorvex::Runner::GateData: what a gate's label shows, as a data asset shared read-only: its text
// and its picture (a sprite's name or content path).
#include <memory>
#include <string>

namespace Qorvex::Runner {

struct GateData {
  std::string text;
  std::string sprite;
};

using GateDataPtr = std::shared_ptr<const GateData>;

}  // namespace Qorvex::Runner
