#pragma once
// Fuzz target "structure": parameters as the dialogue can leave them (the
// switches, types, section counts and every radius chosen by the bytes),
// through the ring profile, the node grid and the lattice into the writers.

#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Throws FuzzFailure when the run ends otherwise than the parameters call
// for ("Division by zero" for no sections, "Subscript out of range" beyond
// the capacity, else a complete run), or when the counts disagree with the
// element lines written. Returns 0.
int FuzzStructure(const uint8_t* data, std::size_t size);

}  // namespace varlok::fuzz
