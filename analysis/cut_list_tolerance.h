#pragma once
// How near two measures of the cut list must be to count as one.

namespace varlok {

// Lengths whose difference is at most this fraction of the length are one
// length: the file's five decimals move a link of about 1 by up to 2E-5.
inline constexpr double kLengthTolerance = 1e-4;

// Two links of connectors are alike when the cosines of their angles to the
// next links around them differ by at most this: 0.0057 degrees at a right
// angle, 0.033 degrees at 10 degrees.
inline constexpr double kCosineTolerance = 1e-4;

}  // namespace varlok
