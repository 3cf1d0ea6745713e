// The cut list against the file it describes: the test reads the written
// file's cylinders, spheres and triangles, measures them with its own
// arithmetic and groups the lengths by the rule the README states (sorted,
// a new length once one exceeds its group's shortest by more than 1E-4 of
// itself); the program's text and CSV must give the same groups and totals.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

// Runs the built program in dir with the arguments, expecting the status; gives its standard output.
std::string RunWithArguments(const fs::path& dir, const std::vector<std::string>& arguments, int status = 0) {
  const test::ArgumentRunResult run = test::RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == status) << "status " << run.status << ": " << run.err;
  return run.out;
}

using Point = std::array<double, 3>;
// A point as the file names it, in units of its last decimal, so that -0 is 0.
using PointKey = std::array<long, 3>;

PointKey KeyOf(const Point& p) {
  return {std::lround(p[0] * 1e5), std::lround(p[1] * 1e5), std::lround(p[2] * 1e5)};
}

double Distance(const Point& p, const Point& q) {
  const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Area(const Point& a, const Point& b, const Point& c) {
  const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Point v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double nx = u[1] * v[2] - u[2] * v[1], ny = u[2] * v[0] - u[0] * v[2], nz = u[0] * v[1] - u[1] * v[0];
  return std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
}

// Every <x,y,z> in the text, in order.
std::vector<Point> VectorsIn(const std::string& text) {
  static const std::regex vector(R"(<\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*>)");
  std::vector<Point> points;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), vector); it != std::sregex_iterator(); ++it) {
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  }
  return points;
}

struct Group {
  double measure = 0;  // a length's mean, or the links meeting at a node
  long count = 0;
  double total = 0;  // the lengths' or the areas' sum
};

// What the file holds, measured and grouped by the test.
struct Measured {
  std::vector<Group> lengths;
  std::map<int, long> nodesByLinks;
  Group quadrilateralHalves;
  Group triangles;
};

Measured MeasureSceneFile(const std::string& file, double height, bool squareLattice) {
  std::vector<std::pair<Point, Point>> links;
  std::vector<Point> nodes;
  std::vector<std::array<Point, 3>> panes;
  std::istringstream lines(file);
  std::string line;
  const Point apex{0, height, 0};
  // The apex is written as <0,h,0>, which VectorsIn reads as well.
  while (std::getline(lines, line)) {
    if (line.find("cylinder{") != std::string::npos) {
      const std::vector<Point> ends = VectorsIn(line);
      EXPECT_EQ(ends.size(), 2u) << line;
      if (ends.size() == 2) links.emplace_back(ends[0], ends[1]);
    } else if (line.find("sphere{") != std::string::npos) {
      const std::vector<Point> centre = VectorsIn(line);
      EXPECT_EQ(centre.size(), 1u) << line;
      if (!centre.empty()) nodes.push_back(centre[0]);
    } else if (line.find("triangle{") != std::string::npos) {
      std::string corners = line;
      for (int more = 0; more < 2 && std::getline(lines, line); ++more) corners += line;
      const std::vector<Point> three = VectorsIn(corners);
      EXPECT_EQ(three.size(), 3u) << corners;
      if (three.size() == 3) panes.push_back({three[0], three[1], three[2]});
    }
  }
  Measured measured;
  std::vector<double> lengths;
  std::map<PointKey, int> linksAt;
  for (const auto& [p, q] : links) {
    lengths.push_back(Distance(p, q));
    ++linksAt[KeyOf(p)];
    ++linksAt[KeyOf(q)];
  }
  std::sort(lengths.begin(), lengths.end());
  double shortest = 0;
  for (const double length : lengths) {
    if (measured.lengths.empty() || length - shortest > 1e-4 * length) {
      measured.lengths.push_back({});
      shortest = length;
    }
    ++measured.lengths.back().count;
    measured.lengths.back().total += length;
  }
  for (Group& group : measured.lengths) group.measure = group.total / static_cast<double>(group.count);
  for (const Point& node : nodes) ++measured.nodesByLinks[linksAt[KeyOf(node)]];
  const PointKey apexKey = KeyOf(apex);
  for (const auto& pane : panes) {
    const bool cap = KeyOf(pane[0]) == apexKey || KeyOf(pane[1]) == apexKey || KeyOf(pane[2]) == apexKey;
    Group& group = squareLattice && !cap ? measured.quadrilateralHalves : measured.triangles;
    ++group.count;
    group.total += Area(pane[0], pane[1], pane[2]);
  }
  return measured;
}

// The raw file: a name line, then one triangle of nine numbers a line.
Measured MeasureRawFile(const std::string& file, double height, bool squareLattice) {
  std::istringstream lines(file);
  std::string line;
  std::getline(lines, line);
  std::ostringstream scene;
  scene.precision(9);
  while (std::getline(lines, line)) {
    std::istringstream numbers(line);
    double v[9];
    int got = 0;
    while (got < 9 && numbers >> v[got]) ++got;
    if (got != 9) continue;
    scene << "triangle{";
    for (int c = 0; c < 3; ++c)
      scene << '<' << v[3 * c] << ',' << v[3 * c + 1] << ',' << v[3 * c + 2] << ">\n";
  }
  return MeasureSceneFile(scene.str(), height, squareLattice);
}

// RFC 4180 records: fields split at commas, quoted fields with "" for a quote.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  bool fieldStarted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quoted) {
      if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
      record.push_back(field);
      field.clear();
      records.push_back(record);
      record.clear();
    } else {
      field += c;
    }
    fieldStarted = true;
  }
  EXPECT_FALSE(quoted) << "an unclosed quote";
  if (fieldStarted && (!field.empty() || !record.empty())) ADD_FAILURE() << "the last record has no line end";
  return records;
}

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  double height;
  bool squareLattice;
  bool raw;
};

class CutListTest : public ::testing::TestWithParam<Case> {};

std::array<long, 3> SummaryCounts(const std::string& out) {
  static const std::regex summary(R"(Links=\s*(\d+) Nodes=\s*(\d+) Panes=\s*(\d+))");
  std::smatch match;
  EXPECT_TRUE(std::regex_search(out, match, summary)) << out;
  if (match.empty()) return {-1, -1, -1};
  return {std::stol(match[1]), std::stol(match[2]), std::stol(match[3])};
}

void ExpectNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 2e-4 * std::max(1.0, std::fabs(expected))) << what;
}

TEST_P(CutListTest, CsvAndTextAgreeWithTheFile) {
  const Case& c = GetParam();
  test::TempDirectory dir;
  std::vector<std::string> csvArguments = c.arguments;
  csvArguments.push_back("--cut-list=csv");
  const test::ArgumentRunResult csvRun = test::RunWithArguments(dir.path(), csvArguments);
  ASSERT_TRUE(csvRun.exited && csvRun.status == 0) << csvRun.err;
  const std::string fileName = c.raw ? "VIMO.RAW" : "VIMO.INC";
  const std::string file = test::ReadFile(dir.path() / fileName);
  const Measured measured = c.raw ? MeasureRawFile(file, c.height, c.squareLattice)
                                  : MeasureSceneFile(file, c.height, c.squareLattice);
  // The CSV is the whole of standard output, the summary line on standard error.
  const std::array<long, 3> summary = SummaryCounts(csvRun.err);
  EXPECT_EQ(csvRun.err.find('\n'), csvRun.err.size() - 1) << csvRun.err;
  const std::string& csv = csvRun.out;
  const std::vector<std::vector<std::string>> records = ReadCsv(csv);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (std::vector<std::string>{"element", "kind", "measure", "count", "total", "label",
                                                  "of", "link", "fromAxis", "turn", "angle"}));
  std::vector<Group> lengths;
  std::map<int, long> nodes;
  std::map<std::string, Group> panes;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const std::vector<std::string>& f = records[r];
    ASSERT_EQ(f.size(), 11u) << csv;
    if (f[0] == "connector" || f[0] == "connector link" || f[0] == "pane kind" || f[0] == "pane edge") {
      continue;  // the kinds, against the file in cut_list_kinds_test
    } else if (f[0] == "joint" || f[0] == "end angle" || f[0] == "dihedral") {
      continue;  // the hubs' angles, against the file in cut_list_hubs_test
    } else if (f[0] == "quadrilateral kind" || f[0] == "quadrilateral side" || f[0] == "quadrilateral") {
      continue;  // the flat cells, against the file in cut_list_boards_test
    } else if (f[0] == "link") {
      lengths.push_back({std::stod(f[2]), std::stol(f[3]), std::stod(f[4])});
    } else if (f[0] == "node") {
      nodes[std::stoi(f[2])] = std::stol(f[3]);
    } else if (f[0] == "pane") {
      panes[f[1]] = {0, std::stol(f[3]), std::stod(f[4])};
    } else {
      ADD_FAILURE() << "an unknown row: " << f[0];
    }
  }
  ASSERT_EQ(lengths.size(), measured.lengths.size());
  long linkSum = 0;
  for (std::size_t g = 0; g < lengths.size(); ++g) {
    EXPECT_EQ(lengths[g].count, measured.lengths[g].count) << "length " << g;
    ExpectNear(lengths[g].measure, measured.lengths[g].measure, "length " + std::to_string(g));
    ExpectNear(lengths[g].total, measured.lengths[g].total, "total of length " + std::to_string(g));
    linkSum += lengths[g].count;
  }
  EXPECT_EQ(nodes, measured.nodesByLinks);
  long nodeSum = 0;
  for (const auto& [links, count] : nodes) nodeSum += count;
  long paneSum = 0;
  for (const auto& [kind, group] : panes) paneSum += group.count;
  const std::map<std::string, const Group*> expectedPanes{
      {"quadrilateral half", &measured.quadrilateralHalves}, {"triangle", &measured.triangles}};
  for (const auto& [kind, expected] : expectedPanes) {
    if (expected->count == 0) {
      EXPECT_EQ(panes.count(kind), 0u) << kind;
      continue;
    }
    ASSERT_EQ(panes.count(kind), 1u) << kind;
    EXPECT_EQ(panes[kind].count, expected->count) << kind;
    ExpectNear(panes[kind].total, expected->total, kind + " area");
  }
  EXPECT_EQ(linkSum, summary[0]);
  EXPECT_EQ(nodeSum, summary[1]);
  EXPECT_EQ(paneSum, summary[2]);

  // The text gives the same groups, and without the option nothing follows the summary.
  std::vector<std::string> textArguments = c.arguments;
  textArguments.push_back("--cut-list");
  const std::string text = RunWithArguments(dir.path(), textArguments);
  static const std::regex lengthLine(R"(  length ([0-9.]+)  count (\d+)  total ([0-9.]+)\n)");
  std::size_t g = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), lengthLine); it != std::sregex_iterator();
       ++it, ++g) {
    ASSERT_LT(g, measured.lengths.size());
    EXPECT_EQ(std::stol((*it)[2]), measured.lengths[g].count);
    ExpectNear(std::stod((*it)[1]), measured.lengths[g].measure, "text length");
  }
  EXPECT_EQ(g, measured.lengths.size());
  EXPECT_EQ(test::ReadFile(dir.path() / fileName), file) << "the cut list changed the file";
  // The default name given, so that even the default dome runs from options.
  std::vector<std::string> plainArguments = c.arguments;
  plainArguments.insert(plainArguments.end(), {"--name", "Vimo"});
  const std::string plain = RunWithArguments(dir.path(), plainArguments);
  EXPECT_EQ(plain.find('\n'), plain.size() - 1) << plain;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, CutListTest, ::testing::Values(
    Case{"DefaultDome", {}, 5, true, false},
    Case{"Column", {"--column", "--top-x-radius", "2", "--top-z-radius", "3", "--height", "12"}, 12, true, false},
    Case{"TriangleLattice", {"--lattice", "triangle"}, 5, false, false},
    Case{"EllipticalDome", {"--x-radius", "8", "--z-radius", "4", "--height", "6"}, 6, true, false},
    Case{"OneRing", {"--rings", "1"}, 5, true, false},
    Case{"TwoSectors", {"--sectors", "2"}, 5, true, false},
    Case{"TriangleColumn", {"--column", "--lattice", "triangle", "--rings", "7"}, 5, false, false},
    Case{"RawDome", {"--raw", "--no-links", "--no-nodes"}, 5, true, true},
    Case{"RawTriangleDome", {"--raw", "--no-links", "--no-nodes", "--lattice", "triangle"}, 5, false, true}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });
// clang-format on

// The default dome by hand: 10 rings of 20 sectors give 200 band links of
// one length and 20 rising links per ring, 11 lengths; 20 base nodes meet 3
// links, the 180 others 4, the apex 20; 360 halves of 180 cells and 20 cap triangles.
TEST(CutListDefaultDome, HasElevenLengthsAndTheConnectorsCountedByHand) {
  test::TempDirectory dir;
  const std::string out = RunWithArguments(dir.path(), {"--cut-list=csv", "--quiet"});
  const std::vector<std::vector<std::string>> records = ReadCsv(out);
  std::vector<long> lengthCounts;
  std::map<std::string, std::string> nodes;
  std::map<std::string, std::string> panes;
  for (const std::vector<std::string>& f : records) {
    ASSERT_EQ(f.size(), 11u);
    if (f[0] == "link") lengthCounts.push_back(std::stol(f[3]));
    if (f[0] == "node") nodes[f[2]] = f[3];
    if (f[0] == "pane") panes[f[1]] = f[3];
  }
  EXPECT_EQ(lengthCounts.size(), 11u);
  EXPECT_EQ(std::count(lengthCounts.begin(), lengthCounts.end(), 200), 1);
  EXPECT_EQ(std::count(lengthCounts.begin(), lengthCounts.end(), 20), 10);
  EXPECT_EQ(nodes, (std::map<std::string, std::string>{{"3", "20"}, {"4", "180"}, {"20", "1"}}));
  EXPECT_EQ(panes, (std::map<std::string, std::string>{{"quadrilateral half", "360"}, {"triangle", "20"}}));
}

// Only text, csv, json or svg may follow the option, and only after '=': anything else is
// refused before a file is created.
TEST(CutListOption, RefusesAnyOtherFormAndCreatesNothing) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--cut-list=xlsx"}, std::vector<std::string>{"--cut-list="},
        std::vector<std::string>{"--cut-list", "--cut-list=csv"}}) {
    test::TempDirectory dir;
    const std::string out = RunWithArguments(dir.path(), arguments, 2);
    EXPECT_EQ(out, "") << arguments[0];
    EXPECT_TRUE(fs::is_empty(dir.path())) << arguments[0];
  }
}

// The sheet is named as the file beside it is: an --output name as given,
// dots and all; with the file on standard output, from NAME by the
// dialogue's rules.
TEST(CutListOption, TheSheetIsNamedAsTheFileBesideIt) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> files;
  } cases[] = {
      {{"--cut-list=svg", "--quiet", "--format", "obj", "--output", "dome.obj.obj"},
       {"dome.obj.obj", "dome.obj.svg"}},
      {{"--cut-list=svg", "--quiet", "--name", "Hall", "--output", "-"}, {"HALL.SVG"}},
      {{"--output", "-", "--cut-list=svg", "--name", "dome"}, {"DOME.SVG"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.back());
    test::TempDirectory dir;
    RunWithArguments(dir.path(), c.arguments, 0);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : test::FilesIn(dir.path())) {
      names.push_back(name);
      if (name.ends_with(".svg") || name.ends_with(".SVG")) {
        EXPECT_TRUE(bytes.starts_with("<?xml")) << name;
      }
    }
    EXPECT_EQ(names, c.files);
  }
}

// The sheet is written once the structure's file is complete; when it
// cannot be created, the run fails naming the sheet.
TEST(CutListOption, ASheetThatCannotBeWrittenFailsTheRunNamingIt) {
  const struct {
    std::vector<std::string> arguments;
    std::string sheet;
  } cases[] = {{{"--cut-list=svg"}, "VIMO.SVG"},
               {{"--cut-list=svg", "--output", "sub/tower.inc"}, "sub/tower.svg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    test::TempDirectory dir;
    fs::create_directories(dir.path() / c.sheet);
    const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), c.arguments);
    EXPECT_TRUE(run.exited && run.status == 1) << "status " << run.status;
    EXPECT_EQ(run.err, "varlok: " + c.sheet + ": Path/File access error\n");
    EXPECT_TRUE(fs::is_directory(dir.path() / c.sheet));
  }
}

// With the structure on standard output the sheet takes its name from NAME
// by the dialogue's rules, which refuse the characters +,:;<=>[]|" in a
// file's name: such a NAME writes no sheet (nor any other file), and the run
// does not succeed, whether it is refused before it starts or when the sheet
// is to be created.
TEST(CutListOption, WritesNoSheetUnderANameTheFileRulesRefuse) {
  for (const std::string name : {"a+b", "a=b", "a[b"}) {
    SCOPED_TRACE(name);
    test::TempDirectory dir;
    const test::ArgumentRunResult run =
        test::RunWithArguments(dir.path(), {"--output", "-", "--cut-list=svg", "--name", name});
    EXPECT_TRUE(run.exited && run.status != 0) << "status " << run.status << ": " << run.err;
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

}  // namespace
}  // namespace varlok
