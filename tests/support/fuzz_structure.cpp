#include "support/fuzz_structure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/fatal_error.h"
#include "base/line_channel.h"
#include "base/structure_params.h"
#include "shape/node_grid.h"
#include "support/fuzz_bytes.h"
#include "support/fuzz_check.h"
#include "support/lattice_fixture.h"
#include "support/structure_run.h"

namespace varlok::fuzz {
namespace {

// Takes the lines as the output file does, laid out in place in the room of
// its buffer or put piece by piece, and counts the element lines by how they
// start. The buffer is small, so that the writers often find it full.
class ElementLineCounter final : public LineChannel {
 public:
  ElementLineCounter() { SetRoom(buffer_.data(), buffer_.data() + buffer_.size()); }
  void Put(std::string_view text) override {
    Drain();
    Take(text);
  }
  void EndLine() override { Put("\r\n"); }
  // Counts what is left in the buffer; false when the last line is not ended.
  bool Finish() {
    Drain();
    return line_.empty();
  }

  long links = 0;
  long nodes = 0;
  long panes = 0;
  long lines = 0;

 protected:
  char* MakeRoom(std::size_t size) override {
    Drain();
    return size <= buffer_.size() ? buffer_.data() : nullptr;
  }

 private:
  void Drain() {
    Take(std::string_view(buffer_.data(), static_cast<std::size_t>(roomNext() - buffer_.data())));
    SetRoom(buffer_.data(), buffer_.data() + buffer_.size());
  }
  void Take(std::string_view text) {
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
      line_ += text.substr(0, end);
      Expect(line_.ends_with('\r'), [&] { return "a line ends without CR LF: " + Escaped(line_); });
      line_.pop_back();
      Expect(line_.find('\r') == std::string::npos, [&] { return "a CR inside a line: " + Escaped(line_); });
      Count(line_);
      line_.clear();
      text.remove_prefix(end + 1);
    }
    line_ += text;
  }
  void Count(std::string_view line) {
    if (line.starts_with("   cylinder{")) ++links;
    if (line.starts_with("   sphere{")) ++nodes;
    if (line.starts_with("  triangle{")) ++panes;
    ++lines;
  }

  std::array<char, 4096> buffer_{};
  std::string line_;  // the line not yet ended
};

// Mostly small counts, so that a run stays short; the rest around the capacity.
int16_t SectionCount(uint8_t code) {
  constexpr int16_t kLarge[] = {199, 200, 201, 202, 255, 256, 1000, 32767};
  return code < 248 ? static_cast<int16_t>(code % 41) : kLarge[code - 248];
}

std::string Listed(const ElementCounts& counts) {
  return std::to_string(counts.linkCount) + " links, " + std::to_string(counts.nodeCount) + " nodes and " +
         std::to_string(counts.paneCount) + " panes";
}

std::string Described(const StructureParams& params) {
  const auto yesNo = [](bool on) { return on ? 'Y' : 'N'; };
  if (params.geodesic) {
    const GeodesicParams& g = *params.geodesic;
    return std::string(g.polyhedron == Polyhedron::Icosahedron ? "icosahedron" : "octahedron") + " " +
           std::to_string(g.frequency) + "V, " + std::to_string(g.keptRows) + " rows, switches " +
           yesNo(params.withLinks) + yesNo(params.withNodes) + yesNo(params.withPanes) +
           (params.fileKind == FileKind::Raw ? 'R' : 'P');
  }
  return "type " + std::to_string(static_cast<int>(params.structure)) + ", V " +
         std::to_string(params.verticalSections) + ", H " + std::to_string(params.horizontalSections) +
         ", pane type " + std::to_string(static_cast<int>(params.lattice)) + ", switches " +
         yesNo(params.withLinks) + yesNo(params.withNodes) + yesNo(params.withPanes) +
         (params.fileKind == FileKind::Raw ? 'R' : 'P');
}

// A geodesic dome in place of the lattice when the byte after the
// parameters is odd: mostly small frequencies, so that a run stays short.
void ReadGeodesic(ByteReader& bytes, StructureParams& params) {
  const uint8_t code = bytes.Byte();
  if ((code & 1) == 0) return;
  const uint8_t frequency = bytes.Byte();
  const Polyhedron polyhedron = (code & 2) != 0 ? Polyhedron::Octahedron : Polyhedron::Icosahedron;
  constexpr int kLarge[] = {13, 15, 16, 20, 24, 25, 30, 31, 36, 40, 45, 50, 55, 59, 60, 60};
  const int f = frequency < 240 ? 1 + frequency % 12 : kLarge[frequency - 240];
  const int rows = 1 + bytes.Byte() % GeodesicRows(polyhedron, f);
  params.geodesic = GeodesicParams{static_cast<int16_t>(f), polyhedron, static_cast<int16_t>(rows)};
}

// A geodesic dome's counts by the polyhedron's own arithmetic: its rows of
// points (1 at a pole, S r in the top cap, S F in the band, S (T - r) in the
// bottom cap, S the faces round a pole), the triangles between two rows (each
// point of both rows starts one, a pole none), and Euler's V - E + F: 1 for
// a dome, 2 for the sphere.
ElementCounts GeodesicFormulaCounts(const StructureParams& params) {
  const GeodesicParams& g = *params.geodesic;
  const int f = g.frequency, t = GeodesicRows(g.polyhedron, f);
  const int sectors = g.polyhedron == Polyhedron::Icosahedron ? 5 : 4;
  const auto pointsIn = [&](int row) {
    const int perSector = std::min({row, f, t - row});
    return perSector == 0 ? 1 : sectors * perSector;
  };
  long points = 0, triangles = 0;
  for (int row = 0; row <= g.keptRows; ++row) points += pointsIn(row);
  for (int row = 0; row < g.keptRows; ++row) {
    const int upper = pointsIn(row), lower = pointsIn(row + 1);
    triangles += (upper == 1 ? 0 : upper) + (lower == 1 ? 0 : lower);
  }
  const long links = points + triangles - (g.keptRows == t ? 2 : 1);
  ElementCounts counts;
  counts.linkCount = params.withLinks ? static_cast<int32_t>(links) : 0;
  counts.nodeCount = params.withNodes ? static_cast<int32_t>(points) : 0;
  counts.paneCount = params.withPanes ? static_cast<int32_t>(triangles) : 0;
  return counts;
}

}  // namespace

int FuzzStructure(const uint8_t* data, std::size_t size) {
  ByteReader bytes(data, size);
  StructureParams params = ParamsFromBytes(bytes, SectionCount, "Fuzz");
  ReadGeodesic(bytes, params);
  const int v = params.verticalSections;
  const int h = params.horizontalSections;
  const int ringCount = !params.isDome() ? v + 1 : v;
  uint16_t expected = 0;
  if (params.geodesic) {
    // Its points lie within its semi-axes, raised by at most its height.
  } else if (v == 0 || h == 0) {
    expected = ErrorNumber::DivisionByZero;
  } else if (ringCount > kRingCapacity || h > kSectorCapacity) {
    expected = ErrorNumber::SubscriptOutOfRange;
  }
  // A column's rings step from the base radii to the top radii (and heights up
  // to the height) in rounded steps, so a ring can come out a little beyond
  // its ends: past the largest single when an end lies near it. The rings are
  // computed after the divisions and before the grid, whose sectors may be
  // too many.
  const float nearLargest = std::numeric_limits<float>::max() / 2;
  const bool mayOverflow = params.geodesic
                               ? params.height >= nearLargest
                               : expected != ErrorNumber::DivisionByZero && !params.isDome() &&
                                     std::max({params.baseRadiusX, params.baseRadiusZ, params.topRadiusX,
                                               params.topRadiusZ, params.height}) >= nearLargest;

  // Fresh storage, all 0, as a run has it: what an input does depends on that
  // input alone.
  ElementLineCounter file;
  ElementCounts counts;
  try {
    test::WriteStructureAsRun(params, file, counts);
    Expect(expected == 0,
           [&] { return Described(params) + ": complete, expected error " + std::to_string(expected); });
    Expect(file.Finish(), "the last line is not ended");
    // The counts follow from the rings and sectors alone, so they also show
    // that the profile had as many rings as the structure calls for.
    const ElementCounts formula =
        params.geodesic ? GeodesicFormulaCounts(params) : test::FormulaCounts(params);
    Expect(counts.linkCount == formula.linkCount && counts.nodeCount == formula.nodeCount &&
               counts.paneCount == formula.paneCount,
           [&] {
             return Described(params) + ": counted " + Listed(counts) + ", the formulas give " +
                    Listed(formula);
           });
    Expect(counts.linkCount == file.links && counts.nodeCount == file.nodes, [&] {
      return Described(params) + ": counted " + std::to_string(counts.linkCount) + " links and " +
             std::to_string(counts.nodeCount) + " nodes, wrote " + std::to_string(file.links) + " and " +
             std::to_string(file.nodes);
    });
    // Raw panes are one line each, after the header line.
    const long panes = params.fileKind == FileKind::Raw ? file.lines - 1 : file.panes;
    Expect(counts.paneCount == panes, [&] {
      return Described(params) + ": counted " + std::to_string(counts.paneCount) + " panes, wrote " +
             std::to_string(panes);
    });
  } catch (const RunEnded& ended) {
    const bool overflowNearLargest = mayOverflow && ended.number() == ErrorNumber::Overflow;
    Expect(ended.number() == expected || overflowNearLargest, [&] {
      return Described(params) + ": ended with error " + std::to_string(ended.number()) + ", expected " +
             std::to_string(expected);
    });
  }
  return 0;
}

}  // namespace varlok::fuzz
