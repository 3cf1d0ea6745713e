#pragma once
// Fuzz target "options": bytes as the arguments of a run with options, one
// argument a line (an empty line an empty argument), given to the command-line
// run in a fresh directory of its own.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when the run ends with a status other than 0 (done),
// 1 (the run failed) or 2 (refused); when a refused line creates anything
// or says other than one "varlok: " line on standard error; when a failed
// run says nothing there, or a done one says something; or when a temporary
// file is left behind. Lines that would write outside the directory, or
// structures of more than kMostSections sections (a geodesic dome of more
// than twice as many triangles), are not run. Returns 0.
int FuzzOptions(const uint8_t* data, std::size_t size);

// Rings times sectors at most, so that each run takes milliseconds.
inline constexpr int kMostSections = 2500;

}  // namespace varlok::fuzz
