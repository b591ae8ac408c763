#include "runner/resources/ResourceEntity.h"

#include <cmath>
#include <limits>

namespace Qorvex::Runner {

int ResourceEntity::CurrentInt() const {
  // Out-of-range and NaN values would make the conversion undefined; they saturate (NaN reads as 0).
  const double up = std::ceil(static_cast<double>(_value));
  if (std::isnan(up)) return 0;
  if (up <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (up >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(up);
}

}  // namespace Qorvex::Runner
