#pragma once
// Farebolt::Tools::LintProblem: one thing wrong in a content file, printed as
//   FILE: FIELD PATH: what is wrong
// FILE is the content file as the loader names it, FIELD PATH the JSON pointer of the value at fault
// ("/" for the file as a whole).
#include <string>

namespace Farebolt::Tools {

struct LintProblem {
  std::string file;
  std::string field;
  std::string message;

  std::string Line() const { return file + ": " + field + ": " + message; }
  bool operator==(const LintProblem&) const = default;
};

}  // namespace Farebolt::Tools
