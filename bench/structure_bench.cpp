// The whole generation of the largest structure (dome, V = 200, H = 200, links,
// nodes and panes, square(ish) lattice) through the pieces of a real run: the
// shape, the lattice, the writers and the output file. Beside it the same
// generation into a channel that keeps nothing, and the shape alone, to show
// where the time goes.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "files/output_file.h"
#include "pipeline/lattice_pass.h"
#include "pipeline/structure_output.h"
#include "shape/node_grid.h"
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

// Shape, header and lattice of one run into a channel, from fresh storage as
// a run has it; gives the counts.
ElementCounts WriteOneRun(const StructureParams& params, LineChannel& channel) {
  ElementCounts counts;
  ShapeStorage shape = CreateShapeStorage();
  const StructureStorage storage(LargestStructure());
  WriteStructureHeader(params, channel);
  const GridExtent extent = BuildShape(params, shape, ComputeDegToRad());
  WriteStructureElements(params, BuildLatticeStructure(params, extent, *shape.grid, storage), channel,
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

void BM_LargestDome_ToNull(benchmark::State& state) {
  const StructureParams params = LargestDomeParams();
  long bytes = 0;
  for (auto _ : state) {
    NullChannel channel;
    const ElementCounts counts = WriteOneRun(params, channel);
    benchmark::DoNotOptimize(counts);
    bytes = channel.bytes();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LargestDome_ShapeOnly(benchmark::State& state) {
  const StructureParams params = LargestDomeParams();
  for (auto _ : state) {
    const RunShape shape(params);
    benchmark::DoNotOptimize(shape.storage.grid->at(200, 200));
  }
  state.SetItemsProcessed(state.iterations() * 200 * 200);
}

BENCHMARK(BM_LargestDome_ToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestDome_ToNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestDome_ShapeOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varlok::bench
