// The cut list where its rules show: lengths grouped by a tolerance relative
// to the length, so that a tiny structure is grouped as a large one; nodes
// that no link meets counted as meeting 0 links; and the total pane area,
// worked out by the test in quad precision (MPFR) from the mesh file of the same run.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/json_value.h"
#include "support/mpfr_real.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using Quad = test::Real<113>;

// Runs the built program in dir, expecting status 0; gives its standard output.
std::string OutputOf(const fs::path& dir, const std::vector<std::string>& arguments) {
  const test::ArgumentRunResult run = test::RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
  return run.out;
}

// The CSV rows of one element ("link", "node", "pane"), their fields after the element.
std::vector<std::vector<std::string>> CsvRows(const std::string& csv, const std::string& element) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
    if (line.ends_with(',')) fields.emplace_back();
    if (!fields.empty() && fields[0] == element) rows.emplace_back(fields.begin() + 1, fields.end());
  }
  return rows;
}

// A dome of 2 rings and 4 sectors, radii and height r: the 4 base links are
// chords of a quarter circle, r * sqrt(2); the 4 links of the ring at 45
// degrees, of radius r * cos 45, are r; the 8 rising links, base to ring and
// ring to apex, are r * sqrt((1 - cos 45)^2 + sin^2 45) = r * 0.765367. Three
// lengths at any scale: at r = .0001 they differ by 2.3E-5 and 4.1E-5,
// well below 1E-4 though far apart for a builder.
TEST(CutListTolerance, IsRelativeSoATinyDomeHasTheLengthsOfALargeOne) {
  struct Scale {
    const char* radius;
    double r;
  };
  // On radius r: the ring chords 2 r sin 22.5 degrees, the rising links r,
  // the links to the apex r sqrt 2.
  const double kPi = std::acos(-1.0);
  for (const Scale& scale : {Scale{".0001", 1e-4}, Scale{"1", 1}, Scale{"1000", 1000}}) {
    const std::vector<double> lengths{2 * scale.r * std::sin(kPi / 8), scale.r, scale.r * std::sqrt(2.0)};
    SCOPED_TRACE(scale.radius);
    test::TempDirectory dir;
    const std::string csv =
        OutputOf(dir.path(), {"--x-radius", scale.radius, "--z-radius", scale.radius, "--height",
                              scale.radius, "--rings", "2", "--sectors", "4", "--cut-list=csv", "--quiet"});
    const std::vector<std::vector<std::string>> rows = CsvRows(csv, "link");
    ASSERT_EQ(rows.size(), 3u) << csv;
    const std::vector<std::string> counts{"8", "4", "4"};
    for (std::size_t g = 0; g < rows.size(); ++g) {
      ASSERT_EQ(rows[g].size(), 10u) << csv;
      EXPECT_EQ(rows[g][2], counts[g]) << "length " << g;
      // Stored singles move them by a few parts in 10^8.
      EXPECT_NEAR(std::stod(rows[g][1]), lengths[g], 2e-7 * lengths[g]) << "length " << g;
    }
  }
}

// One ring of 4 sectors on radii 1 (x) and 1 + 2^-13 (z) under an apex at
// height 1: 4 base chords and the 2 links rising from the z axis are
// sqrt(1 + z^2), the 2 rising from the x axis sqrt(2), 6.1E-5 shorter, so
// all 8 are one length; their total is 6 sqrt(1 + z^2) + 2 sqrt(2) =
// 11.3142264, where 8 times the shortest is 11.3137085, 8 times the longest
// 11.3143991. (The sectors' cosines at 90 and 270 degrees, about 4E-8, move
// the sum by less than 1E-7.)
TEST(CutListTotal, IsTheSumOfEveryLinksOwnLengthWithinALength) {
  test::TempDirectory dir;
  const std::vector<std::string> structure{"--x-radius", "1", "--z-radius", "1.0001220703125",
                                           "--height",   "1", "--rings",    "1",
                                           "--sectors",  "4", "--quiet"};
  const double z = 1 + 1.0 / 8192;
  const double total = 6 * std::sqrt(1 + z * z) + 2 * std::sqrt(2.0);

  std::vector<std::string> text = structure;
  text.push_back("--cut-list");
  const std::string out = OutputOf(dir.path(), text);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(out, match, std::regex(R"(Links: 8 in 1 lengths, total length ([0-9.]+)\n)")))
      << out;
  EXPECT_NEAR(std::stod(match[1]), total, 5.1e-6) << out;
  ASSERT_TRUE(
      std::regex_search(out, match, std::regex(R"(\n  A  length [0-9.]+  count 8  total ([0-9.]+)\n)")))
      << out;
  EXPECT_NEAR(std::stod(match[1]), total, 5.1e-6) << out;

  std::vector<std::string> json = structure;
  json.push_back("--cut-list=json");
  const std::optional<test::JsonValue> parsed = test::ParseJson(OutputOf(dir.path(), json));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ((*parsed)["totals"].Whole("links"), 8);
  EXPECT_NEAR((*parsed)["totals"]["length"].number, total, 6e-7);
  ASSERT_EQ((*parsed)["links"].items.size(), 1u);
  EXPECT_NEAR((*parsed)["links"].items[0]["total"].number, total, 6e-7);
}

// Without links every node is a connector for no link: all of them are
// listed, as meeting 0 links, in the text and in the CSV.
TEST(CutListNodes, NodesThatNoLinkMeetsAreListedAsMeetingNone) {
  struct Case {
    std::vector<std::string> arguments;
    std::string nodes;  // 10 rings of 20 sectors and the apex; a column's top ring has no nodes
  };
  for (const Case& c : {Case{{"--no-links"}, "201"}, Case{{"--no-links", "--no-panes"}, "201"},
                        Case{{"--no-links", "--column"}, "200"}}) {
    SCOPED_TRACE(c.arguments.back());
    test::TempDirectory dir;
    std::vector<std::string> text = c.arguments;
    text.insert(text.end(), {"--cut-list", "--quiet"});
    const std::string out = OutputOf(dir.path(), text);
    EXPECT_NE(out.find("Links: 0 in 0 lengths, total length 0.00000\nNodes: " + c.nodes +
                       "\n  0 links  count " + c.nodes + "\n"),
              std::string::npos)
        << out;
    std::vector<std::string> csv = c.arguments;
    csv.insert(csv.end(), {"--cut-list=csv", "--quiet"});
    const std::vector<std::vector<std::string>> rows = CsvRows(OutputOf(dir.path(), csv), "node");
    EXPECT_EQ(
        rows,
        (std::vector<std::vector<std::string>>{{"links meeting", "0", c.nodes, "", "", "", "", "", "", ""}}));
  }
}

using QuadPoint = std::array<Quad, 3>;

Quad QuadArea(const QuadPoint& a, const QuadPoint& b, const QuadPoint& c) {
  const QuadPoint u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const QuadPoint v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const Quad nx = u[1] * v[2] - u[2] * v[1], ny = u[2] * v[0] - u[0] * v[2], nz = u[0] * v[1] - u[1] * v[0];
  return Sqrt(nx * nx + ny * ny + nz * nz) / 2;
}

// The panes of an OBJ file, their areas summed in quad precision from the
// vertices' nine digits (the stored singles themselves); those with a corner
// at the apex apart from the others.
struct PaneAreas {
  Quad cap = 0;
  Quad others = 0;
  long capCount = 0;
  long otherCount = 0;
};

PaneAreas MeasureObj(const std::string& obj, float height) {
  std::vector<QuadPoint> vertices;
  PaneAreas areas;
  std::istringstream lines(obj);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "v") {
      float x = 0, y = 0, z = 0;
      fields >> x >> y >> z;
      vertices.push_back({x, y, z});
    } else if (kind == "f") {
      std::size_t i[3] = {0, 0, 0};
      fields >> i[0] >> i[1] >> i[2];
      std::array<QuadPoint, 3> corners;
      bool cap = false;
      for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(i[k] >= 1 && i[k] <= vertices.size()) << line;
        if (i[k] < 1 || i[k] > vertices.size()) return areas;
        corners[k] = vertices[i[k] - 1];
        cap = cap || (corners[k] == QuadPoint{0, height, 0});
      }
      (cap ? areas.cap : areas.others) += QuadArea(corners[0], corners[1], corners[2]);
      ++(cap ? areas.capCount : areas.otherCount);
    }
  }
  return areas;
}

// The total pane area is the sum over the pane kinds: the quadrilateral
// halves and the cap's triangles of the default dome, both kinds of an
// elliptical one; a column and the triangle lattice have one kind each.
TEST(CutListPaneArea, TheTotalIsTheSumOverEveryKind) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    float height;
    bool column;
  };
  for (const Case& c :
       {Case{"DefaultDome", {}, 5, false},
        Case{"EllipticalDome", {"--x-radius", "8", "--z-radius", "4", "--height", "6"}, 6, false},
        Case{"TriangleDome", {"--lattice", "triangle", "--rings", "7"}, 5, false},
        Case{"Column", {"--column", "--top-x-radius", "2", "--height", "12"}, 12, true}}) {
    SCOPED_TRACE(c.name);
    test::TempDirectory dir;
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "obj", "--cut-list", "--quiet"});
    const std::string out = OutputOf(dir.path(), arguments);
    const PaneAreas areas = MeasureObj(test::ReadFile(dir / "VIMO.OBJ"), c.height);
    const bool triangleLattice = c.arguments.size() > 1 && c.arguments[1] == "triangle";
    EXPECT_EQ(areas.capCount > 0, !c.column);

    std::smatch total;
    ASSERT_TRUE(
        std::regex_search(out, total, std::regex(R"(Panes: (\d+) triangles, total area ([0-9.]+)\n)")))
        << out;
    EXPECT_EQ(std::stol(total[1]), areas.capCount + areas.otherCount);
    // Five decimals: the printed total is within 5E-6 of the sum.
    const double expected = static_cast<double>(areas.cap + areas.others);
    EXPECT_NEAR(std::stod(total[2]), expected, 6e-6) << out;

    // The kinds: the square(ish) lattice's halves apart from the cap; the
    // triangle lattice's panes are all triangles.
    std::map<std::string, double> kinds;
    std::map<std::string, long> kindCounts;
    static const std::regex kindLine(R"(  (quadrilateral half|triangle)  count (\d+)  area ([0-9.]+)\n)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), kindLine); it != std::sregex_iterator();
         ++it) {
      kinds[(*it)[1]] = std::stod((*it)[3]);
      kindCounts[(*it)[1]] = std::stol((*it)[2]);
    }
    if (triangleLattice) {
      EXPECT_EQ(kindCounts, (std::map<std::string, long>{{"triangle", areas.capCount + areas.otherCount}}));
      EXPECT_NEAR(kinds["triangle"], expected, 6e-6);
    } else {
      std::map<std::string, long> expectedCounts{{"quadrilateral half", areas.otherCount}};
      if (areas.capCount > 0) expectedCounts["triangle"] = areas.capCount;
      EXPECT_EQ(kindCounts, expectedCounts);
      EXPECT_NEAR(kinds["quadrilateral half"], static_cast<double>(areas.others), 6e-6);
      if (areas.capCount > 0) {
        EXPECT_NEAR(kinds["triangle"], static_cast<double>(areas.cap), 6e-6);
      }
    }
  }
}

}  // namespace
}  // namespace varlok
