#pragma once
// Fuzz target "structure": parameters as the dialogue can leave them (the
// switches, types, section counts and every radius chosen by the bytes),
// written by WriteStructure as a run writes its file (header, ring profile,
// node grid, point texts, lattice) into a channel that lends room as the
// output file does.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when the run ends otherwise than the parameters call
// for ("Division by zero" for no sections, "Subscript out of range" beyond
// the capacity, else a complete run), when the counts disagree with the
// lattice formulas or with the element lines written, or when a line does
// not end with CR LF. Returns 0.
int FuzzStructure(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
