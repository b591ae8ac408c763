/*
 * Fills a resource's icon and amount text, rounding on decimal digits instead of binary floats.
 * ShortestDigits splits the amount into digits and a power of ten, FormatAmount cuts them after
 * the tenths and lets Increment carry a round-up, and the sign and point go in last.
 */
#include "runner/resources/ResourceUI.h"
#include "engine/core/ShortestText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Qorvex::Runner {

namespace {

// The shortest decimal digits that read back as `magnitude` (no sign), with the power of ten of
// the first digit: 0.25 gives "25" and -1.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal ShortestDigits(float magnitude) {
  const std::string scientific = engine::ShortestText(magnitude, engine::FloatForm::Scientific);
  const std::string_view text(scientific);
  const std::size_t e = text.find('e');
  Decimal out;
  for (char c : text.substr(0, e))
    if (c != '.') out.digits += c;
  std::string_view power = text.substr(e + 1);
  const bool negative = power.front() == '-';
  // from_chars does not accept a leading plus, so the sign is taken off first and a minus applied
  // afterwards.
  if (power.front() == '+' || power.front() == '-') power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), out.exponent);
  if (negative) out.exponent = -out.exponent;
  return out;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when every digit was 9: 9.96 keeps "99", which becomes "100" and shows as 10.0.
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string ResourceUI::FormatAmount(float amount) {
  if (std::isnan(amount)) return "NaN";
  if (std::isinf(amount)) return amount > 0 ? "Infinity" : "-Infinity";

  const Decimal d = ShortestDigits(std::fabs(amount));
  // Tenths: the digits down to the 10^-1 place, then rounded by the next one.
  const int kept = d.exponent + 2;
  std::string tenths;
  if (kept > 0) {
    tenths = d.digits.substr(0, std::min<std::size_t>(static_cast<std::size_t>(kept), d.digits.size()));
    // Short digit strings are filled up to the tenths: 100 has digits "1" and kept 4, giving
    // "1000".
    tenths.resize(static_cast<std::size_t>(kept), '0');
  }
  // For 0.05 kept is 0, so its first digit decides and gives 0.1; below 0.01 kept is negative and
  // nothing rounds up.
  const bool roundUp = kept >= 0 && static_cast<std::size_t>(kept) < d.digits.size() &&
                       d.digits[static_cast<std::size_t>(kept)] >= '5';
  if (tenths.empty()) tenths = "0";
  if (roundUp) Increment(tenths);
  if (tenths.size() < 2) tenths.insert(tenths.begin(), 2 - tenths.size(), '0');
  tenths.erase(0, std::min(tenths.find_first_not_of('0'), tenths.size() - 2));

  // Tested after rounding, so -0.04 shows without a minus.
  const bool zero = tenths.find_first_not_of('0') == std::string::npos;
  std::string out = amount < 0 && !zero ? "-" : "";
  out += tenths.substr(0, tenths.size() - 1);
  out += '.';
  out += tenths.back();
  return out;
}

void ResourceUI::LoadUI(const ResourceDataPtr& resource, float amount) {
  // A null resource leaves the icon unchanged, but the amount is still written.
  if (engine::ui::Image* icon = image.Get(); icon && resource) icon->sprite = resource->Preview();
  if (engine::ui::Text* text = value.Get()) text->text = FormatAmount(amount);
}

}  // namespace Qorvex::Runner
