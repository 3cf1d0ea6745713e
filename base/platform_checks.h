#pragma once
// What the arithmetic assumes of the platform. The shape, the powers of ten
// and so every number written are computed in x87 extended precision: another
// long double (a double, or a 113-bit quad) would give other bytes.

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with its 64-bit significand");
