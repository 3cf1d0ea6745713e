// The whole generation of the largest structure (dome, V = 200, H = 200, links,
// nodes and panes, square(ish) lattice) through the pieces of a real run: the
// shape, the lattice, the writers and the output file. Beside it the same
// generation into a channel that keeps nothing, and the shape alone, to show
// where the time goes. Then the largest geodesic dome (the 60V icosahedron's
// whole sphere, links, nodes and panes) the same way: its points alone, its
// points and lists, and its include file into a channel that keeps nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "bench_support.h"
#include "files/output_file.h"
#include "pipeline/structure_output.h"
#include "pipeline/structure_pass.h"
#include "shape/geodesic_breakdown.h"
#include "shape/geodesic_sphere.h"
#include "shape/node_grid.h"
#include "structure/geodesic_structure.h"
#include "structure/lattice_structure.h"
#include "structure/structure_storage.h"

namespace varlok::bench {
namespace {

// The shape of one run, computed into fresh storage.
struct RunShape {
  ShapeStorage storage = CreateShapeStorage();
  int32_t ringCount = 0;

  explicit RunShape(const StructureParams& params) {
    const float degToRad = ComputeDegToRad();
    const GridExtent profile = BuildRingProfile(params, degToRad, *storage.profile);
    BuildNodeGrid(*storage.profile, profile.ringCount, params.horizontalSections, profile.sectorStep,
                  degToRad, *storage.grid);
    ringCount = profile.ringCount;
  }
};

// The largest geodesic dome: the 60V icosahedron's whole sphere on the
// default semi-axes, links, nodes and panes, base name Big.
StructureParams LargestGeodesicParams() {
  StructureParams params = LargestDomeParams();
  params.geodesic = GeodesicParams{kGeodesicFrequencyCapacity, Polyhedron::Icosahedron,
                                   GeodesicRows(Polyhedron::Icosahedron, kGeodesicFrequencyCapacity)};
  return params;
}

// Shape, header and structure of one run into a channel, from fresh storage
// as a run has it; gives the counts.
ElementCounts WriteOneRun(const StructureParams& params, LineChannel& channel) {
  ElementCounts counts;
  ShapeStorage shape = CreateShapeStorage();
  const StructureStorage storage(LargestStructure());
  WriteStructureHeader(params, channel);
  WriteStructureElements(params, BuildRunStructure(params, shape, storage, ComputeDegToRad()), channel,
                         counts);
  return counts;
}

// A directory of its own beside the other temporary files, removed at the end.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/varlok-bench-XXXXXX";
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
  }
  ~ScratchDirectory() {
    std::remove((path_ + "/BIG.INC").c_str());
    rmdir(path_.c_str());
  }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void BM_LargestDome_ToFile(benchmark::State& state) {
  const StructureParams params = LargestDomeParams();
  ScratchDirectory directory;
  const std::string path = directory.File("BIG.INC");
  long bytes = 0;
  for (auto _ : state) {
    OutputFile file(path);  // replaces the file of the iteration before, as a run does
    const ElementCounts counts = WriteOneRun(params, file);
    file.Close();
    benchmark::DoNotOptimize(counts);
  }
  {
    NullChannel counter;
    WriteOneRun(params, counter);
    bytes = counter.bytes();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["bytes"] = static_cast<double>(bytes);
}

// One whole run of params per iteration into a channel that keeps nothing.
void RunsToNull(benchmark::State& state, const StructureParams& params) {
  long bytes = 0;
  for (auto _ : state) {
    NullChannel channel;
    const ElementCounts counts = WriteOneRun(params, channel);
    benchmark::DoNotOptimize(counts);
    bytes = channel.bytes();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LargestDome_ToNull(benchmark::State& state) { RunsToNull(state, LargestDomeParams()); }

void BM_LargestDome_ShapeOnly(benchmark::State& state) {
  const StructureParams params = LargestDomeParams();
  for (auto _ : state) {
    const RunShape shape(params);
    benchmark::DoNotOptimize(shape.storage.grid->at(200, 200));
  }
  state.SetItemsProcessed(state.iterations() * 200 * 200);
}

void BM_LargestGeodesic_PointsOnly(benchmark::State& state) {
  const StructureParams params = LargestGeodesicParams();
  const GeodesicParams& geodesic = *params.geodesic;
  std::size_t pointCount = 0;
  for (auto _ : state) {
    ShapeStorage shape = CreateShapeStorage();
    const GeodesicBreakdown breakdown(geodesic.polyhedron, geodesic.frequency);
    const std::span<const NodePoint> points =
        BuildGeodesicPoints(breakdown, geodesic.keptRows, params, *shape.geodesic).points;
    benchmark::DoNotOptimize(points.back());
    pointCount = points.size();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pointCount));
}

// The points and the lists of links, nodes and panes on them, from fresh storage.
void BM_LargestGeodesic_Structure(benchmark::State& state) {
  const StructureParams params = LargestGeodesicParams();
  std::size_t elementCount = 0;
  for (auto _ : state) {
    ShapeStorage shape = CreateShapeStorage();
    const StructureStorage storage(LargestStructure());
    const Structure structure = BuildRunStructure(params, shape, storage, ComputeDegToRad());
    benchmark::DoNotOptimize(structure.panes.back());
    elementCount = structure.links.size() + structure.nodes.size() + structure.panes.size();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(elementCount));
}

void BM_LargestGeodesic_ToNull(benchmark::State& state) { RunsToNull(state, LargestGeodesicParams()); }

BENCHMARK(BM_LargestDome_ToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestDome_ToNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestDome_ShapeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestGeodesic_PointsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestGeodesic_Structure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestGeodesic_ToNull)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varlok::bench
