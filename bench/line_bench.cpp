// One whole element line of each template into a channel that keeps nothing:
// through the writers' operations, with every number laid out (/Fields) and
// with the grid's point texts as the lattice uses them (/PointTexts), and
// through the general picture line. The points are those of the largest dome,
// taken in turn.
#include <benchmark/benchmark.h>

#include <array>
#include <span>
#include <vector>

#include "bench_support.h"
#include "numbers/number_picture.h"
#include "numbers/point_texts.h"
#include "writers/raw_writer.h"
#include "writers/scene_writer.h"

namespace varlok::bench {
namespace {

// Cycles through the dome's points as they are held in its grid; [k] is the
// k-th point after the current one, Index(k) its place among the grid's
// points, as the writers name it.
class PointCycle {
 public:
  PointCycle() : dome_(TheLargestDome()), count_(dome_.ringCount * dome_.params.horizontalSections) {}
  const NodePoint& operator[](int k) const {
    const int n = Index(k);
    return dome_.shape.grid->at(1 + n / dome_.params.horizontalSections,
                                1 + n % dome_.params.horizontalSections);
  }
  PointIndex Index(int k) const { return static_cast<PointIndex>((i_ + k) % count_); }
  void Advance() {
    if (++i_ == count_) i_ = 0;
  }

 private:
  const LargestDome& dome_;
  int count_;
  int i_ = 0;
};

// Runs one writer operation per iteration and counts the lines it writes;
// with state.range(0) = 1 the writer finds the points' texts in the grid's.
template <typename Writer, typename Operation>
void WriterLines(benchmark::State& state, int linesPerCall, Operation operation) {
  NullChannel channel;
  const LargestDome& dome = TheLargestDome();
  const std::span<const NodePoint> gridPoints = dome.shape.grid->Rings(dome.ringCount);
  Writer writer(channel, LargestDomeParams(), gridPoints);
  PointTexts texts(gridPoints);
  if (state.range(0) == 1) writer.UsePointTexts(&texts);
  PointCycle points;
  for (auto _ : state) {
    operation(writer, points);
    points.Advance();
  }
  benchmark::DoNotOptimize(channel.bytes());
  state.SetItemsProcessed(state.iterations() * linesPerCall);
  state.SetBytesProcessed(channel.bytes());
}

void BM_SceneLine_Link(benchmark::State& state) {
  WriterLines<SceneWriter>(
      state, 1, [](SceneWriter& w, const PointCycle& p) { w.WriteLink(p.Index(0), p.Index(200)); });
}
void BM_SceneLine_ApexLink(benchmark::State& state) {
  WriterLines<SceneWriter>(state, 1,
                           [](SceneWriter& w, const PointCycle& p) { w.WriteApexLink(p.Index(0)); });
}
void BM_SceneLine_Node(benchmark::State& state) {
  WriterLines<SceneWriter>(state, 1, [](SceneWriter& w, const PointCycle& p) { w.WriteNode(p.Index(0)); });
}
void BM_SceneLine_ApexNode(benchmark::State& state) {
  WriterLines<SceneWriter>(state, 1, [](SceneWriter& w, const PointCycle&) { w.WriteApexNode(); });
}
// A pane is three lines: first, middle and last.
void BM_SceneLine_Pane(benchmark::State& state) {
  WriterLines<SceneWriter>(state, 3, [](SceneWriter& w, const PointCycle& p) {
    w.WritePane(p.Index(0), p.Index(200), p.Index(201));
  });
}
// A cap pane is three lines: the pane first line, the cap apex line and the pane last line.
void BM_SceneLine_CapPane(benchmark::State& state) {
  WriterLines<SceneWriter>(
      state, 3, [](SceneWriter& w, const PointCycle& p) { w.WriteCapPane(p.Index(0), p.Index(1)); });
}
void BM_RawLine_Pane(benchmark::State& state) {
  WriterLines<RawWriter>(state, 1, [](RawWriter& w, const PointCycle& p) {
    w.WriteRawPane(p.Index(0), p.Index(200), p.Index(201));
  });
}
void BM_RawLine_CapPane(benchmark::State& state) {
  WriterLines<RawWriter>(
      state, 1, [](RawWriter& w, const PointCycle& p) { w.WriteRawCapPane(p.Index(0), p.Index(1)); });
}

BENCHMARK(BM_SceneLine_Link)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_SceneLine_ApexLink)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_SceneLine_Node)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_SceneLine_ApexNode)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_SceneLine_Pane)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_SceneLine_CapPane)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_RawLine_Pane)->ArgName("PointTexts")->Arg(0)->Arg(1);
BENCHMARK(BM_RawLine_CapPane)->ArgName("PointTexts")->Arg(0)->Arg(1);

// The same templates through the general picture line, one line per iteration.
constexpr float kHeight = 5.0f;

template <std::size_t N>
void PictureLines(benchmark::State& state, const char* pictureTemplate,
                  std::array<float, N> (*valuesOf)(const PointCycle&)) {
  NullChannel channel;
  const NumberPicture picture = ParsePicture(pictureTemplate);
  PointCycle points;
  for (auto _ : state) {
    const std::array<float, N> values = valuesOf(points);
    WritePictureLine(channel, picture, std::span<const float>(values), OverflowMark::Omit);
    points.Advance();
  }
  benchmark::DoNotOptimize(channel.bytes());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(channel.bytes());
}

std::array<float, 3> Corner(const PointCycle& p) { return {p[0].x, p[0].y, p[0].z}; }

void BM_PictureLine_Link(benchmark::State& state) {
  PictureLines<7>(
      state, "   cylinder{<###.#####,###.#####,###.#####>,<###.#####,###.#####,###.#####>,##.###}",
      [](const PointCycle& p) {
        return std::array{p[0].x, p[0].y, p[0].z, p[200].x, p[200].y, p[200].z, kDefaultLinkRadius};
      });
}
void BM_PictureLine_ApexLink(benchmark::State& state) {
  PictureLines<5>(state, "   cylinder{<###.#####,###.#####,###.#####>,<0,###.#####,0>,##.###}",
                  [](const PointCycle& p) {
                    return std::array{p[0].x, p[0].y, p[0].z, kHeight, kDefaultLinkRadius};
                  });
}
void BM_PictureLine_Node(benchmark::State& state) {
  PictureLines<4>(state, "   sphere{<###.#####,###.#####,###.#####>,###.#####}", [](const PointCycle& p) {
    return std::array{p[0].x, p[0].y, p[0].z, kDefaultNodeRadius};
  });
}
void BM_PictureLine_ApexNode(benchmark::State& state) {
  PictureLines<2>(state, "   sphere{<0,###.#####,0>,###.#####}", [](const PointCycle&) {
    return std::array{kHeight, kDefaultNodeRadius};
  });
}
void BM_PictureLine_PaneFirst(benchmark::State& state) {
  PictureLines<3>(state, "  triangle{<###.#####,###.#####,###.#####>,", &Corner);
}
void BM_PictureLine_PaneMiddle(benchmark::State& state) {
  PictureLines<3>(state, "           <###.#####,###.#####,###.#####>,", &Corner);
}
void BM_PictureLine_PaneLast(benchmark::State& state) {
  PictureLines<3>(state, "           <###.#####,###.#####,###.#####>}", &Corner);
}
void BM_PictureLine_CapApex(benchmark::State& state) {
  PictureLines<1>(state, "           <0,###.#####,0>,",
                  [](const PointCycle&) { return std::array{kHeight}; });
}
void BM_PictureLine_RawPane(benchmark::State& state) {
  PictureLines<9>(
      state, "###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.#####",
      [](const PointCycle& p) {
        return std::array{p[0].x, p[0].y, p[0].z, p[200].x, p[200].y, p[200].z, p[201].x, p[201].y, p[201].z};
      });
}
void BM_PictureLine_RawCapPane(benchmark::State& state) {
  PictureLines<7>(state, "###.##### ###.##### ###.##### 0 ###.##### 0 ###.##### ###.##### ###.#####",
                  [](const PointCycle& p) {
                    return std::array{p[0].x, p[0].y, p[0].z, kHeight, p[1].x, p[1].y, p[1].z};
                  });
}

BENCHMARK(BM_PictureLine_Link);
BENCHMARK(BM_PictureLine_ApexLink);
BENCHMARK(BM_PictureLine_Node);
BENCHMARK(BM_PictureLine_ApexNode);
BENCHMARK(BM_PictureLine_PaneFirst);
BENCHMARK(BM_PictureLine_PaneMiddle);
BENCHMARK(BM_PictureLine_PaneLast);
BENCHMARK(BM_PictureLine_CapApex);
BENCHMARK(BM_PictureLine_RawPane);
BENCHMARK(BM_PictureLine_RawCapPane);

}  // namespace
}  // namespace varlok::bench
