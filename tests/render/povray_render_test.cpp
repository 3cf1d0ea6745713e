// Every file varlok writes is fed to the real POV-Ray. For each run of the
// table the test answers the dialogue, writes a small scene that includes the
// scene include file (or turns the raw triangles into triangle objects),
// renders it headless and reads the picture back: POV-Ray must parse it
// without error, count every element the summary line reports, and show the
// structure framed in the picture, each placed kind of element in its colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/file_text.h"
#include "support/process_run.h"
#include "support/render_povray.h"
#include "support/render_scene.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::CrlfLines;
using test::FindPovray;
using test::FramingCameraAndLights;
using test::ParseRawPaneLine;
using test::PixelCensus;
using test::PovrayResult;
using test::RenderScene;
using test::SceneOpening;
using test::StructureBounds;
using test::TakeCensus;
using test::TempDirectory;

constexpr int kWidth = 128;
constexpr int kHeight = 96;

enum class Shape { Dome, Column };
enum class Lattice { Triangle, Square };  // pane types 1 and 2

// Replies for the radii, the height and the element radii, as typed; the
// element radii are about 1.5 % and 3 % of the largest radius, so that links
// and nodes stay visible in a small picture.
struct Size {
  const char* name;
  const char* baseX;
  const char* baseZ;
  const char* height;
  const char* topX;
  const char* topZ;
  const char* linkRadius;
  const char* nodeRadius;
};

// Small radii; radii up to 150, whose negative coordinates are too wide for
// their fields; radii of 1000, too wide either way; and radii of 1.5 million,
// too wide by so much that negative coordinates take the exponent form
// (much larger scenes reach past the distances POV-Ray traces).
constexpr Size kSmall{"Small", "0.8", "0.5", "1.2", "0.3", "0.6", "0.012", "0.025"};
constexpr Size kMid{"Mid", "150", "120", "150", "90", "150", "2.5", "4.5"};
constexpr Size kLarge{"Large", "1000", "1000", "600", "400", "1000", "15", "30"};
constexpr Size kHuge{"Huge", "1500000", "1500000", "1000000", "1000000", "1500000", "22500", "45000"};
// With 200 sectors nodes of 3 % would cover the rings: finer elements there.
constexpr Size kSmallFine{"SmallFine", "0.8", "0.5", "1.2", "0.3", "0.6", "0.001", "0.002"};
constexpr Size kLargeFine{"LargeFine", "1000", "1000", "600", "400", "1000", "0.5", "1"};

struct RenderCase {
  Shape shape;
  Lattice lattice;
  std::string sections;  // the switched-on kinds: any of L, N, P; "raw" for a raw triangle file
  const Size* size;
  int vertical;
  int horizontal;
  std::string baseName = "Vimo";
  // The name in front of the declared unions, written out by hand for a base
  // name that is no identifier; empty for one that is (its first 8 characters).
  std::string declaredName = "";

  bool Raw() const { return sections == "raw"; }
  bool Links() const { return sections.find('L') != std::string::npos; }
  bool Nodes() const { return sections.find('N') != std::string::npos; }
  bool Panes() const { return Raw() || sections.find('P') != std::string::npos; }
};

void PrintTo(const RenderCase& c, std::ostream* out);

std::string CaseName(const RenderCase& c) {
  std::string name = std::string(c.shape == Shape::Dome ? "Dome" : "Column") +
                     (c.lattice == Lattice::Square ? "Square" : "Triangle") + "_" +
                     (c.Raw() ? "Raw" : c.sections) + "_" + c.size->name + "_V" + std::to_string(c.vertical) +
                     "_H" + std::to_string(c.horizontal);
  if (c.baseName == "Vimo") return name;
  name += "_";
  // A test name holds letters, digits and "_" only.
  for (char ch : c.baseName) name += std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
  return name;
}

void PrintTo(const RenderCase& c, std::ostream* out) { *out << CaseName(c) << " named " << c.baseName; }

// The replies in the order the dialogue asks, one line each.
std::string Answers(const RenderCase& c) {
  std::vector<std::string> lines = {c.shape == Shape::Dome ? "1" : "2", c.size->baseX, c.size->baseZ,
                                    c.size->height};
  if (c.shape == Shape::Column) {
    lines.push_back(c.size->topX);
    lines.push_back(c.size->topZ);
  }
  lines.push_back(std::to_string(c.vertical));
  lines.push_back(std::to_string(c.horizontal));
  lines.push_back(c.Links() ? "Y" : "N");
  lines.push_back(c.Nodes() ? "Y" : "N");
  lines.push_back(c.Panes() ? "Y" : "N");
  if (c.Links()) lines.push_back(c.size->linkRadius);
  if (c.Nodes()) lines.push_back(c.size->nodeRadius);
  if (c.Panes()) lines.push_back(c.lattice == Lattice::Square ? "2" : "1");
  if (c.Panes() && !c.Links() && !c.Nodes()) lines.push_back(c.Raw() ? "R" : "P");
  lines.push_back(c.baseName);
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  return input;
}

StructureBounds BoundsOf(const RenderCase& c) {
  double radius = std::max(std::stod(c.size->baseX), std::stod(c.size->baseZ));
  if (c.shape == Shape::Column) {
    radius = std::max({radius, std::stod(c.size->topX), std::stod(c.size->topZ)});
  }
  double element = 0;
  if (c.Links()) element = std::max(element, std::stod(c.size->linkRadius));
  if (c.Nodes()) element = std::max(element, std::stod(c.size->nodeRadius));
  return {radius, std::stod(c.size->height), element};
}

struct Counts {
  long links = -1, nodes = -1, panes = -1;
};

// The counts of the summary line, thousands separators dropped.
std::optional<Counts> SummaryCounts(const std::string& output) {
  static const std::regex summary(R"(Links=\s*([0-9,]+) Nodes=\s*([0-9,]+) Panes=\s*([0-9]+))");
  std::smatch match;
  if (!std::regex_search(output, match, summary)) return std::nullopt;
  auto number = [](std::string text) {
    std::erase(text, ',');
    return std::stol(text);
  };
  return Counts{number(match[1]), number(match[2]), number(match[3])};
}

std::string FileNameOf(const RenderCase& c) {
  std::string name = c.baseName.substr(0, 8) + (c.Raw() ? ".Raw" : ".Inc");
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return name;
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A scene that includes the scene include file and places each union the run wrote.
std::string IncludingScene(const RenderCase& c, const std::string& includeFile) {
  const std::string prefix = c.declaredName.empty() ? c.baseName.substr(0, 8) : c.declaredName;
  std::string scene =
      SceneOpening() + "#include \"" + includeFile + "\"\n" + FramingCameraAndLights(BoundsOf(c));
  if (c.Links()) scene += "object { " + prefix + "Links " + test::kLinkPigment + " }\n";
  if (c.Nodes()) scene += "object { " + prefix + "Nodes " + test::kNodePigment + " }\n";
  if (c.Panes()) scene += "object { " + prefix + "Panes " + test::kPanePigment + " }\n";
  return scene;
}

// Checks the raw triangle file line by line and gives a scene with one
// triangle object for each of its panes.
std::string RawTriangleScene(const RenderCase& c, const std::string& file, long paneCount) {
  const std::vector<std::string> lines = CrlfLines(file);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return "";
  EXPECT_EQ(lines.front(), c.baseName) << "the first line holds the whole base name";
  EXPECT_EQ(static_cast<long>(lines.size()) - 1, paneCount) << "one line for each pane";
  std::ostringstream scene;
  scene << std::setprecision(10) << SceneOpening() << FramingCameraAndLights(BoundsOf(c)) << "union {\n";
  int malformed = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto values = ParseRawPaneLine(lines[i]);
    if (!values) {
      if (++malformed <= 5)
        ADD_FAILURE() << "line " << i + 1 << " is not nine numbers: \"" << lines[i] << "\"";
      continue;
    }
    const auto& v = *values;
    scene << "  triangle { <" << v[0] << ", " << v[1] << ", " << v[2] << ">, <" << v[3] << ", " << v[4]
          << ", " << v[5] << ">, <" << v[6] << ", " << v[7] << ", " << v[8] << "> }\n";
  }
  EXPECT_EQ(malformed, 0);
  scene << "  " << test::kPanePigment << "\n}\n";
  return scene.str();
}

// The picture shows the structure: enough of it, inside the frame and
// filling a fair part of it, and every kind of element that has elements in
// its own colour.
void CheckPicture(const PixelCensus& census, const Counts& counts, bool links, bool nodes, bool panes) {
  const int pixels = kWidth * kHeight;
  EXPECT_GE(census.structure, pixels / 50) << "structure pixels out of " << pixels;
  EXPECT_FALSE(census.touchesEdge) << "the structure reaches the edge of the picture: extent x "
                                   << census.left << ".." << census.right << ", y " << census.top << ".."
                                   << census.bottom;
  EXPECT_GE(std::max(census.Width() * 10 / kWidth, census.Height() * 10 / kHeight), 4)
      << "the structure fills " << census.Width() << " x " << census.Height() << " pixels";
  if (links && counts.links > 0) {
    EXPECT_GE(census.red, 2) << "links in sight";
  }
  if (nodes && counts.nodes > 0) {
    EXPECT_GE(census.green, 2) << "nodes in sight";
  }
  if (panes && counts.panes > 0) {
    EXPECT_GE(census.blue, 2) << "panes in sight";
  }
}

struct RenderedRun {
  Counts counts;
  PovrayResult render;
};

// Answers the dialogue for the case in a fresh directory, writes the scene
// for the file the run left there and renders it; fails the test when
// varlok or POV-Ray fails.
void RunAndRender(const fs::path& povray, const RenderCase& c, std::optional<RenderedRun>& rendered) {
  TempDirectory dir;
  const auto run = test::RunVarlokIn(dir.path(), Answers(c));
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.output;
  const auto counts = SummaryCounts(run.output);
  ASSERT_TRUE(counts) << run.output;
  const std::string fileName = FileNameOf(c);
  const auto written = run.files.find(fileName);
  ASSERT_NE(written, run.files.end()) << "no " << fileName;

  const std::string scene =
      c.Raw() ? RawTriangleScene(c, written->second, counts->panes) : IncludingScene(c, fileName);
  WriteText(dir.path() / "scene.pov", scene);
  PovrayResult render = RenderScene(povray, dir.path(), "scene.pov", kWidth, kHeight);
  ASSERT_TRUE(render.exited) << "povray ended by signal " << render.status;
  EXPECT_FALSE(render.ParseError()) << render.ErrorLines();
  ASSERT_EQ(render.status, 0) << render.ErrorLines();
  ASSERT_TRUE(render.image) << "no picture";
  rendered = RenderedRun{*counts, std::move(render)};
}

class PovrayRenderTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(PovrayRenderTest, RendersInPovray) {
  const auto povray = FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  const RenderCase& c = GetParam();
  std::optional<RenderedRun> rendered;
  RunAndRender(*povray, c, rendered);
  if (!rendered) return;
  const Counts& counts = rendered->counts;
  const long elements = (c.Links() ? counts.links : 0) + (c.Nodes() ? counts.nodes : 0) + counts.panes;
  EXPECT_EQ(rendered->render.ParsedObjects(), elements) << "POV-Ray's count of the objects it parsed";
  CheckPicture(TakeCensus(*rendered->render.image), counts, c.Links(), c.Nodes(), c.Panes());
}

std::vector<RenderCase> Cases() {
  using enum Shape;
  using enum Lattice;
  return {
      // The dome with the square(ish) lattice.
      {Dome, Square, "LNP", &kSmall, 1, 2},
      {Dome, Square, "LNP", &kMid, 10, 20},
      {Dome, Square, "L", &kLarge, 7, 12},
      {Dome, Square, "N", &kMid, 16, 5},
      {Dome, Square, "P", &kSmall, 25, 31},
      {Dome, Square, "LN", &kLarge, 3, 8},
      {Dome, Square, "LP", &kMid, 40, 50},
      {Dome, Square, "NP", &kLarge, 64, 3},
      {Dome, Square, "raw", &kSmall, 10, 20},
      {Dome, Square, "raw", &kLarge, 99, 77, "Geodesic dome"},
      // The dome with the staggered triangle lattice. The pane type is asked
      // only with panes on (without them the square(ish) lattice is taken),
      // so every row of this lattice has panes.
      {Dome, Triangle, "LNP", &kLarge, 1, 4},
      {Dome, Triangle, "LNP", &kSmall, 12, 20, "Lattice9"},
      {Dome, Triangle, "LP", &kMid, 2, 3},
      {Dome, Triangle, "NP", &kSmall, 31, 7},
      {Dome, Triangle, "P", &kLarge, 50, 12},
      {Dome, Triangle, "LNP", &kMid, 8, 120},
      {Dome, Triangle, "LP", &kSmall, 5, 3},
      {Dome, Triangle, "NP", &kMid, 150, 9},
      {Dome, Triangle, "raw", &kMid, 20, 40},
      {Dome, Triangle, "raw", &kSmall, 7, 5},
      // The column with the square(ish) lattice.
      {Column, Square, "LNP", &kSmall, 1, 3},
      {Column, Square, "LNP", &kLarge, 10, 20, "tower"},
      {Column, Square, "L", &kSmall, 4, 50},
      {Column, Square, "N", &kLarge, 77, 6},
      {Column, Square, "P", &kMid, 2, 2},
      {Column, Square, "LN", &kSmall, 30, 31},
      {Column, Square, "LP", &kLarge, 9, 8},
      {Column, Square, "NP", &kSmall, 120, 12},
      {Column, Square, "raw", &kMid, 1, 200},
      {Column, Square, "raw", &kLarge, 45, 16},
      // The column with the staggered triangle lattice.
      {Column, Triangle, "LNP", &kMid, 1, 6},
      {Column, Triangle, "LNP", &kSmall, 20, 20},
      {Column, Triangle, "LP", &kLarge, 64, 4},
      {Column, Triangle, "NP", &kMid, 3, 77},
      {Column, Triangle, "P", &kSmall, 11, 4},
      {Column, Triangle, "LNP", &kLarge, 6, 9},
      {Column, Triangle, "LP", &kMid, 100, 5},
      {Column, Triangle, "NP", &kLarge, 16, 31},
      {Column, Triangle, "raw", &kSmall, 40, 10},
      {Column, Triangle, "raw", &kLarge, 2, 3},
      // Numbers only the exponent form holds.
      {Dome, Square, "LNP", &kHuge, 6, 8},
      {Column, Triangle, "raw", &kHuge, 5, 6},
      // The largest structures: 200 rings of 200 sectors (a column has one
      // ring more than its vertical sections).
      {Dome, Square, "LNP", &kSmallFine, 200, 200},
      {Dome, Triangle, "LNP", &kLargeFine, 200, 200},
      {Column, Square, "LNP", &kLargeFine, 199, 200},
      {Dome, Square, "raw", &kMid, 200, 200},
      // Base names that are no identifiers (blanks, a leading digit,
      // punctuation): the file keeps the name, the unions are declared under
      // an identifier that POV-Ray reads. (POV-Ray cannot include a file
      // whose name has bytes above 127: it replaces them in the string.)
      {Dome, Square, "LNP", &kSmall, 6, 10, "my dome", "my_dome"},
      {Dome, Triangle, "LNP", &kMid, 5, 8, "2dome", "_2dome"},
      {Column, Square, "LNP", &kSmall, 4, 6, "a-b", "a_b"},
      {Column, Triangle, "LNP", &kMid, 3, 9, "#1 (x)!", "_1__x__"},
      {Dome, Square, "LP", &kLarge, 4, 5, "12345678 x", "_12345678"},
      {Dome, Triangle, "NP", &kSmall, 6, 7, "@home's~", "_home_s_"},
      {Column, Square, "LN", &kMid, 5, 5, "(a&b) $%", "_a_b____"},
      {Dome, Square, "P", &kSmall, 4, 9, "{9}^`", "_9___"},
      {Dome, Triangle, "raw", &kSmall, 4, 6, "2 a-b (raw)"},
  };
}

INSTANTIATE_TEST_SUITE_P(Runs, PovrayRenderTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RenderCase>& row) { return CaseName(row.param); });

// A raw triangle file and a scene include file of the same structure hold the
// same panes: rendered alike, they give the same picture.
class RawAndSceneTest : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RawAndSceneTest, ShowTheSamePanes) {
  const auto povray = FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  RenderCase scene = GetParam();
  scene.sections = "P";
  RenderCase raw = GetParam();
  raw.sections = "raw";
  std::optional<RenderedRun> fromScene;
  std::optional<RenderedRun> fromRaw;
  RunAndRender(*povray, scene, fromScene);
  RunAndRender(*povray, raw, fromRaw);
  if (!fromScene || !fromRaw) return;
  EXPECT_EQ(fromScene->counts.panes, fromRaw->counts.panes);
  const auto& a = *fromScene->render.image;
  const auto& b = *fromRaw->render.image;
  ASSERT_EQ(a.pixels.size(), b.pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
  // The same triangles give the same picture; a pixel or two is left for
  // ties between coincident faces, which the corner order may decide.
  EXPECT_LE(differing, 2) << "pixels that differ";
  EXPECT_GE(TakeCensus(a).blue, kWidth * kHeight / 50) << "panes in sight";
}

INSTANTIATE_TEST_SUITE_P(Structures, RawAndSceneTest,
                         ::testing::Values(RenderCase{Shape::Dome, Lattice::Square, "P", &kSmall, 10, 20},
                                           RenderCase{Shape::Dome, Lattice::Triangle, "P", &kLarge, 9, 15},
                                           RenderCase{Shape::Column, Lattice::Square, "P", &kMid, 6, 7},
                                           RenderCase{Shape::Column, Lattice::Triangle, "P", &kMid, 12, 16}),
                         [](const ::testing::TestParamInfo<RenderCase>& row) { return CaseName(row.param); });

// The example scene that users copy renders around the VIMO.INC of a run and
// places each union that file declares, and only those: with every kind of
// element switched off it still renders, showing the floor alone.
TEST(ExampleSceneTest, PlacesWhatTheRunDeclared) {
  const auto povray = FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  struct Run {
    const char* name;
    std::string answers;
    long elements;  // links, nodes and panes the run writes
  };
  const std::vector<Run> runs = {
      {"nothing", "\n\n\n\n\n\nN\nN\nN\n\n", 0},
      {"default dome", std::string(13, '\n'), 400 + 201 + 380},
      {"column", "2\n\n\n\n3\n3\n\n\n\n\n\n\n\n1\n\n", 180 + 100 + 200},
  };
  std::vector<test::RgbImage> pictures;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    TempDirectory dir;
    fs::copy_file(fs::path(VARLOK_SOURCE_DIR) / "examples" / "vimo_scene.pov", dir.path() / "vimo_scene.pov");
    const auto result = test::RunVarlokIn(dir.path(), run.answers);
    ASSERT_EQ(result.status, 0) << result.output;
    ASSERT_TRUE(result.files.contains("VIMO.INC"));
    const PovrayResult render = RenderScene(*povray, dir.path(), "vimo_scene.pov", kWidth, kHeight);
    EXPECT_FALSE(render.ParseError()) << render.ErrorLines();
    ASSERT_EQ(render.status, 0) << render.ErrorLines();
    ASSERT_TRUE(render.image);
    EXPECT_EQ(render.ParsedObjects(), run.elements + 1) << "the elements and the floor";
    pictures.push_back(*render.image);
  }
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    int differing = 0;
    for (std::size_t p = 0; p < pictures[0].pixels.size(); ++p) {
      differing += pictures[0].pixels[p] != pictures[i].pixels[p] ? 1 : 0;
    }
    EXPECT_GE(differing, kWidth * kHeight / 10) << runs[i].name << ": pixels that show the structure";
  }
}

}  // namespace
}  // namespace varlok
