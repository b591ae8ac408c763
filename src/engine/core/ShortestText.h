#pragma once
// Shortest round-trip text of a float or double, exactly what std::to_chars writes: the fewest
// digits that read back as the same value, plain ("0.1", "1500") or scientific ("1e+20", "1.5e-07")
// whichever is shorter (plain on a tie). Saved files and labels use it, so a file written by the
// browser build is the same bytes as the desktop's.
//
// Where the standard library has floating-point to_chars it is used; elsewhere (the browser build)
// PortableShortest finds the digits with printf's correctly rounded "%.*e" and strtod/strtof, and
// lays them out the way to_chars does. Tests hold the two to the same output.
#include <string>

namespace engine {

enum class FloatForm {
  Shortest,    // plain or scientific, as to_chars(first, last, value)
  Scientific,  // as to_chars(first, last, value, std::chars_format::scientific)
};

std::string ShortestText(float value, FloatForm form = FloatForm::Shortest);
std::string ShortestText(double value, FloatForm form = FloatForm::Shortest);

namespace detail {
std::string PortableShortest(float value, FloatForm form);
std::string PortableShortest(double value, FloatForm form);
}  // namespace detail

}  // namespace engine
