#pragma once
// Cosine and sine of an extended argument, each rounded to the nearest
// extended value, ties to even (a tie cannot occur): one definition on every
// machine, computed with integers alone.

#include "arithmetic/extended.h"

namespace varlok {

struct CosineSine {
  Extended cosine;
  Extended sine;
};

// For |x| < 2^20 (the program's arguments are angles of at most a turn);
// beyond, and for an infinite or NaN argument, both are NaN.
CosineSine CosineAndSine(const Extended& x);

}  // namespace varlok
