// One number in each of the system's two real fields: the coordinates of the
// largest dome, taken in turn, through FormatReal and through its exact path.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "numbers/number_picture.h"
#include "numbers/real_in_any_field.h"

namespace varlok::bench {
namespace {

// Flattens the points to x, y, z in turn, so the coordinates of point k start at index 3k. The
// list is built once and shared by the benchmarks.
const std::vector<float>& Coordinates() {
  static const std::vector<float> values = [] {
    std::vector<float> all;
    for (const NodePoint& p : LargestDomePoints()) {
      all.push_back(p.x);
      all.push_back(p.y);
      all.push_back(p.z);
    }
    return all;
  }();
  return values;
}

// Takes the field of the picture's first item, so text must begin with a field.
PictureField FieldOf(const char* text) { return ParsePicture(text).items.at(0).field; }

// The formatter is a template argument, so each instance calls a function fixed at compile time,
// not one through a run-time pointer.
template <std::size_t (*kFormat)(float, const PictureField&, char*)>
void FormatCoordinates(benchmark::State& state, const char* fieldText) {
  const PictureField field = FieldOf(fieldText);
  const std::vector<float>& values = Coordinates();
  char text[kMaxFieldText];
  std::size_t i = 0;
  for (auto _ : state) {
    // Keeps the compiler from dropping the returned length, and the clobber below from treating
    // the writes to text as dead.
    benchmark::DoNotOptimize(kFormat(values[i], field, text));
    benchmark::ClobberMemory();
    // Wraps with a comparison, which spares the timed loop the division a remainder would need.
    if (++i == values.size()) i = 0;
  }
  // One number per iteration, so the reported rate is numbers per second.
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatReal_Coordinate(benchmark::State& state) { FormatCoordinates<&FormatReal>(state, "###.#####"); }
void BM_FormatReal_Radius(benchmark::State& state) { FormatCoordinates<&FormatReal>(state, "##.###"); }
void BM_FormatRealExact_Coordinate(benchmark::State& state) {
  FormatCoordinates<&FormatRealExact>(state, "###.#####");
}
void BM_FormatRealExact_Radius(benchmark::State& state) {
  FormatCoordinates<&FormatRealExact>(state, "##.###");
}

BENCHMARK(BM_FormatReal_Coordinate);
BENCHMARK(BM_FormatReal_Radius);
BENCHMARK(BM_FormatRealExact_Coordinate);
BENCHMARK(BM_FormatRealExact_Radius);

}  // namespace
}  // namespace varlok::bench
