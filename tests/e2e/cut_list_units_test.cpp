// The cut list in a unit and with a hub offset, against the OBJ file the run
// writes: the test measures the file's links and faces in double from its
// coordinates, groups the lengths by the README's rule and works out cut
// lengths and the unit's texts itself. And each printed form is the whole of
// standard output, the summary line on standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/json_value.h"
#include "support/mesh_read.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::ArgumentRunResult;
using test::JsonValue;

ArgumentRunResult RunOk(const fs::path& dir, const std::vector<std::string>& arguments) {
  ArgumentRunResult run = test::RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
  return run;
}

struct LengthGroup {
  double mean = 0;
  long count = 0;
};

// The OBJ's link lengths grouped (sorted; a new group once a length exceeds
// its group's shortest by more than 1E-4 of itself), and every face's area.
struct ObjMeasure {
  std::vector<LengthGroup> lengths;
  std::vector<double> areas;
};

ObjMeasure MeasureObj(const std::string& text) {
  const test::ReadMesh mesh = test::ReadObj(text);
  const auto at = [&](long i) {
    const test::Point& p = mesh.vertices[static_cast<std::size_t>(i)];
    return std::array<double, 3>{p[0], p[1], p[2]};
  };
  std::vector<double> lengths;
  for (const auto& edge : mesh.edges) {
    const auto p = at(edge[0]), q = at(edge[1]);
    lengths.push_back(std::hypot(q[0] - p[0], q[1] - p[1], q[2] - p[2]));
  }
  std::sort(lengths.begin(), lengths.end());
  ObjMeasure measure;
  double shortest = 0, total = 0;
  for (const double length : lengths) {
    if (measure.lengths.empty() || length - shortest > 1e-4 * length) {
      if (!measure.lengths.empty())
        measure.lengths.back().mean = total / static_cast<double>(measure.lengths.back().count);
      measure.lengths.push_back({});
      shortest = length;
      total = 0;
    }
    ++measure.lengths.back().count;
    total += length;
  }
  if (!measure.lengths.empty())
    measure.lengths.back().mean = total / static_cast<double>(measure.lengths.back().count);
  for (const auto& face : mesh.faces) {
    const auto a = at(face[0]), b = at(face[1]), c = at(face[2]);
    const std::array<double, 3> u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const std::array<double, 3> v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    measure.areas.push_back(
        std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2);
  }
  return measure;
}

bool Near(double actual, double expected, double relative) {
  return std::fabs(actual - expected) <= relative * std::fabs(expected);
}

void ExpectSummaryAlone(const std::string& err) {
  EXPECT_TRUE(err.starts_with("Elements Generated: ")) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// The tiny dome's areas are some 1E-9: the JSON carries them whole, the text
// with their significant digits, neither as 0.
TEST(CutListNumbers, TheTinyDomesAreasAreKept) {
  test::TempDirectory dir;
  const std::vector<std::string> dome{"--x-radius", ".0001", "--z-radius", ".0001", "--height", ".0001",
                                      "--rings",    "2",     "--sectors",  "4",     "--format", "obj"};
  std::vector<std::string> json = dome;
  json.push_back("--cut-list=json");
  const ArgumentRunResult run = RunOk(dir.path(), json);
  ExpectSummaryAlone(run.err);
  const ObjMeasure measure = MeasureObj(test::ReadFile(dir.path() / "VIMO.OBJ"));
  const std::optional<JsonValue> list = test::ParseJson(run.out);
  ASSERT_TRUE(list) << run.out;
  const double total = std::accumulate(measure.areas.begin(), measure.areas.end(), 0.0);
  ASSERT_GT(total, 0);
  EXPECT_PRED3(Near, (*list)["totals"]["area"].number, total, 1e-6);
  const std::vector<JsonValue>& panes = (*list)["panes"].items;
  ASSERT_EQ(panes.size(), 3u) << run.out;
  for (const JsonValue& pane : panes) {
    const double area = pane["area"].number;
    EXPECT_GT(area, 0);
    const long same = std::count_if(measure.areas.begin(), measure.areas.end(),
                                    [&](double a) { return Near(area, a, 1e-6); });
    EXPECT_GE(same, pane.Whole("count")) << pane["label"].text << " area " << area;
  }
  const std::vector<JsonValue>& links = (*list)["links"].items;
  ASSERT_EQ(links.size(), measure.lengths.size());
  for (std::size_t g = 0; g < links.size(); ++g) {
    EXPECT_PRED3(Near, links[g]["length"].number, measure.lengths[g].mean, 1e-9) << g;
  }

  std::vector<std::string> text = dome;
  text.push_back("--cut-list");
  const std::string list_text = RunOk(dir.path(), text).out;
  static const std::regex area(R"(area ([-0-9.e+]+))");
  int seen = 0;
  for (auto it = std::sregex_iterator(list_text.begin(), list_text.end(), area); it != std::sregex_iterator();
       ++it, ++seen) {
    EXPECT_GT(std::stod((*it)[1]), 0) << (*it)[0];
  }
  // The total, the two pane groups, the three kinds and the kinds of flat cells.
  EXPECT_EQ(seen, 1 + 2 + 3 + static_cast<int>((*list)["quadrilaterals"].items.size()));
  static const std::regex totalArea(R"(total area ([-0-9.e+]+))");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(list_text, match, totalArea)) << list_text;
  EXPECT_PRED3(Near, std::stod(match[1]), total, 5e-3);  // three significant digits
}

// Each form printed is the whole of standard output, read as a script
// redirecting it to a file would; the summary goes to standard error, and
// stays on standard output where no list is printed there.
TEST(CutListNumbers, APrintedListIsTheWholeOfStandardOutput) {
  const struct {
    std::vector<std::string> arguments;
    bool summaryOnError;
    const char* outStart;
  } cases[] = {
      {{"--cut-list"}, true, "Cut list\n"},
      {{"--cut-list=text", "--unit", "mm"}, true, "Cut list\n"},
      {{"--cut-list=csv"}, true, "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle\n"},
      {{"--cut-list=json"}, true, "{\n"},
      {{"--cut-list=json", "--quiet"}, false, "{\n"},
      {{"--cut-list=svg"}, false, "Elements Generated: "},
      {{"--rings", "3"}, false, "Elements Generated: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
    test::TempDirectory dir;
    const ArgumentRunResult run = RunOk(dir.path(), c.arguments);
    EXPECT_TRUE(run.out.starts_with(c.outStart)) << run.out.substr(0, 200);
    if (c.summaryOnError) {
      ExpectSummaryAlone(run.err);
    } else {
      EXPECT_EQ(run.err, "");
    }
    if (c.arguments[0] == "--cut-list=json") {
      EXPECT_TRUE(test::ParseJson(run.out)) << run.out;
    }
    if (c.arguments[0] == "--cut-list=csv") {
      // Every record the header's 11 fields, none holding a quote: the list alone.
      std::size_t records = 0;
      for (std::size_t from = 0; from < run.out.size(); ++records) {
        const std::size_t end = run.out.find('\n', from);
        ASSERT_NE(end, std::string::npos);
        const std::string record = run.out.substr(from, end - from);
        EXPECT_EQ(std::count(record.begin(), record.end(), ','), 10) << record;
        from = end + 1;
      }
      EXPECT_GT(records, 20u);
    }
  }
}

// The 6 m dome in millimetres with 40 mm hubs: every length and cut length
// is the test's own from the OBJ, whole in the JSON, to 0.1 mm in the text.
TEST(CutListNumbers, TheSixMetreDomeInMillimetres) {
  test::TempDirectory dir;
  const std::vector<std::string> dome{"--x-radius", "3000", "--z-radius",   "3000", "--height", "3000",
                                      "--rings",    "6",    "--sectors",    "12",   "--format", "obj",
                                      "--unit",     "mm",   "--hub-offset", "40"};
  std::vector<std::string> json = dome;
  json.push_back("--cut-list=json");
  const ArgumentRunResult run = RunOk(dir.path(), json);
  const ObjMeasure measure = MeasureObj(test::ReadFile(dir.path() / "VIMO.OBJ"));
  ASSERT_EQ(measure.lengths.size(), 7u);
  const std::optional<JsonValue> list = test::ParseJson(run.out);
  ASSERT_TRUE(list) << run.out;
  EXPECT_EQ((*list)["unit"].text, "mm");
  EXPECT_EQ((*list)["hubOffset"].number, 40);
  const std::vector<JsonValue>& links = (*list)["links"].items;
  ASSERT_EQ(links.size(), measure.lengths.size());
  for (std::size_t g = 0; g < links.size(); ++g) {
    const LengthGroup& group = measure.lengths[g];
    EXPECT_EQ(links[g].Whole("count"), group.count) << g;
    EXPECT_PRED3(Near, links[g]["length"].number, group.mean, 1e-9) << g;
    EXPECT_PRED3(Near, links[g]["cutLength"].number, group.mean - 80, 1e-9) << g;
    EXPECT_PRED3(Near, links[g]["cutTotal"].number, (group.mean - 80) * static_cast<double>(group.count),
                 1e-9)
        << g;
  }

  std::vector<std::string> text = dome;
  text.push_back("--cut-list");
  const std::string printed = RunOk(dir.path(), text).out;
  EXPECT_NE(printed.find("\nUnits: lengths in millimetres, to 0.1 mm, areas in sq mm; angles in degrees\n"
                         "Hub offset: 40.0 mm at each end; cut = length - 2 x 40.0 mm\n"),
            std::string::npos)
      << printed;
  for (std::size_t g = 0; g < measure.lengths.size(); ++g) {
    const LengthGroup& group = measure.lengths[g];
    char line[200];
    std::snprintf(line, sizeof line, "\n  %c  length %.1f mm  cut %.1f mm  count %ld  total %.1f mm\n",
                  static_cast<char>('A' + g), group.mean, group.mean - 80, group.count,
                  group.mean * static_cast<double>(group.count));
    EXPECT_NE(printed.find(line), std::string::npos) << line << printed.substr(0, 800);
  }
  EXPECT_EQ(printed.find("warning"), std::string::npos);

  // The sheet's legend the same: each length and cut length a text of its own.
  std::vector<std::string> svg = dome;
  svg.push_back("--cut-list=svg");
  RunOk(dir.path(), svg);
  const std::string sheet = test::ReadFile(dir.path() / "VIMO.SVG");
  EXPECT_NE(
      sheet.find(">Lengths in mm, areas in sq mm; angles in degrees; cut = length - 2 x 40.0 mm</text>"),
      std::string::npos);
  for (const LengthGroup& group : measure.lengths) {
    for (const double length : {group.mean, group.mean - 80}) {
      char cell[40];
      std::snprintf(cell, sizeof cell, "\">%.1f mm</text>", length);
      EXPECT_NE(sheet.find(cell), std::string::npos) << cell;
    }
  }
}

// One ring of four sectors on radius 5: every link 5 sqrt 2 = 7.0710678, 8
// of them, 56.5685425 in all, worked into each unit by hand.
TEST(CutListNumbers, LengthsInEachUnitByHand) {
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> lines;
  } cases[] = {
      // 226.27 32nds: 7 2/32; less 2 x 1/2: 6 1/16; the total 1810.19 32nds: 56 18/32.
      {{"--unit", "in", "--hub-offset", ".5"},
       {"Units: lengths in inches, to 1/32 in, areas in sq in; angles in degrees",
        "Hub offset: 1/2 in at each end; cut = length - 2 x 1/2 in",
        "  A  length 7 1/16 in  cut 6 1/16 in  count 8  total 56 9/16 in"}},
      // .0710678 ft = 0.853 in = 27.29 32nds; 6.5710678 ft = 6 ft 6.853 in;
      // 56.5685425 ft = 56 ft 6.8225 in, 26.32 32nds.
      {{"--unit", "ft", "--hub-offset", ".25"},
       {"Hub offset: 3 in at each end; cut = length - 2 x 3 in",
        "  A  length 7 ft 27/32 in  cut 6 ft 6 27/32 in  count 8  total 56 ft 6 13/16 in"}},
      {{"--unit", "cm"}, {"  A  length 7.07 cm  count 8  total 56.57 cm"}},
      {{"--unit", "m", "--hub-offset", "-1"},
       {"Hub offset: -1.0000 m at each end; cut = length - 2 x -1.0000 m",
        "  A  length 7.0711 m  cut 9.0711 m  count 8  total 56.5685 m"}},
      // 8.0 - 7.0710678 = 0.9289322 short: printed, and a warning.
      {{"--hub-offset", "4"},
       {"  A  length 7.07107  cut -0.92893  count 8  total 56.56854",
        "  warning: A's cut length is not above 0: the hub offset takes up the strut"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options[1]);
    test::TempDirectory dir;
    std::vector<std::string> arguments{"--rings", "1", "--sectors", "4", "--cut-list", "--quiet"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const std::string printed = RunOk(dir.path(), arguments).out;
    for (const std::string& line : c.lines) {
      EXPECT_NE(printed.find("\n" + line + "\n"), std::string::npos) << line << "\n" << printed;
    }
  }
  // The JSON's cut length the same, whole: 5 sqrt 2 - 8.
  test::TempDirectory dir;
  const std::string out =
      RunOk(dir.path(), {"--rings", "1", "--sectors", "4", "--cut-list=json", "--hub-offset", "4"}).out;
  const std::optional<JsonValue> list = test::ParseJson(out);
  ASSERT_TRUE(list) << out;
  EXPECT_PRED3(Near, (*list)["links"].items.at(0)["cutLength"].number, 5 * std::sqrt(2.0) - 8, 1e-6);
}

}  // namespace
}  // namespace varlok
