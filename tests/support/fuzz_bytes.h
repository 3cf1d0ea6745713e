#pragma once
// Reading a fuzz input as the values a target builds its case from.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace varlok::fuzz {

// Bytes and little-endian words from the front of the input; zeros past its end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  uint32_t Word() {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(Byte()) << (8 * i);
    return word;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// A radius as the dialogue leaves one: finite and not negative (0 for a tiny reply).
inline float Radius(uint32_t bits, float fallback) {
  const float value = std::fabs(std::bit_cast<float>(bits));
  return std::isfinite(value) ? value : fallback;
}

// Parameters as the dialogue can leave them: the switches and kinds from one
// byte, the section counts through sectionCount, every radius and the height
// from a word each. Raw output only where the panes are alone.
inline StructureParams ParamsFromBytes(ByteReader& bytes, int16_t (*sectionCount)(uint8_t),
                                       std::string baseName) {
  StructureParams params;
  const uint8_t flags = bytes.Byte();
  params.structure = (flags & 1) ? StructureKind::Column : StructureKind::Dome;
  params.withLinks = (flags & 2) == 0;
  params.withNodes = (flags & 4) == 0;
  params.withPanes = (flags & 8) == 0;
  params.lattice = (flags & 16) ? LatticeKind::Staggered : LatticeKind::Square;
  const bool panesOnly = params.withPanes && !params.withLinks && !params.withNodes;
  params.fileKind = (flags & 32) && panesOnly ? FileKind::Raw : FileKind::Scene;
  params.verticalSections = sectionCount(bytes.Byte());
  params.horizontalSections = sectionCount(bytes.Byte());
  params.baseRadiusX = Radius(bytes.Word(), 5.0f);
  params.baseRadiusZ = Radius(bytes.Word(), 5.0f);
  params.height = Radius(bytes.Word(), 5.0f);
  params.topRadiusX = Radius(bytes.Word(), 5.0f);
  params.topRadiusZ = Radius(bytes.Word(), 5.0f);
  params.linkRadius = Radius(bytes.Word(), kDefaultLinkRadius);
  params.nodeRadius = Radius(bytes.Word(), kDefaultNodeRadius);
  params.baseName = std::move(baseName);
  return params;
}

}  // namespace varlok::fuzz
