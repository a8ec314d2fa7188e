#pragma once
// <cmath> defines INFINITY as a macro, and our mate score carries that name.
// The math headers are read here once, their guards then keep the macro from
// coming back, and the macro is removed before Resources is declared. Code
// that wants the floating-point infinity uses std::numeric_limits.
#include <cmath>
#include <math.h>
#undef INFINITY

#include <array>
#include <string>

// Constants shared across the program.
struct Resources {
  static constexpr int BLACK = 0;
  static constexpr int WHITE = 1;
  static constexpr int INFINITY = 30000;  // the King's value and the mate score
  static const std::array<std::string, 2> englishColour;
};
