// The boards and the flat cells of the cut list against the mesh they are cut
// for: the test reads the OBJ the same run writes, measures its links and
// cells with its own arithmetic, packs the links first fit itself, and holds
// the program's JSON to them. A strut longer than the stock fails the run
// and leaves the old file.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/json_value.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::JsonValue;

using Point = std::array<double, 3>;

Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Point& a) { return std::sqrt(Dot(a, a)); }
double Degrees(const Point& u, const Point& v) {
  return std::acos(std::clamp(Dot(u, v) / (Norm(u) * Norm(v)), -1.0, 1.0)) * 180 / M_PI;
}

struct Mesh {
  std::vector<Point> points;
  std::vector<std::array<int, 2>> links;
  std::vector<std::array<int, 3>> faces;
};

Mesh ReadObj(const std::string& text) {
  Mesh mesh;
  std::istringstream in(text);
  std::string kind;
  for (std::string line; std::getline(in, line);) {
    std::istringstream row(line);
    row >> kind;
    if (kind == "v") {
      Point p;
      row >> p[0] >> p[1] >> p[2];
      mesh.points.push_back(p);
    } else if (kind == "l") {
      int a, b;
      row >> a >> b;
      mesh.links.push_back({a - 1, b - 1});
    } else if (kind == "f") {
      int a, b, c;
      row >> a >> b >> c;
      mesh.faces.push_back({a - 1, b - 1, c - 1});
    }
  }
  return mesh;
}

// The link lengths as the README groups them: sorted, a new group where a
// length passes its group's shortest by more than 1E-4 of itself.
struct LengthGroup {
  double shortest;
  double total = 0;
  long count = 0;
};
std::vector<LengthGroup> GroupLengths(const Mesh& mesh) {
  std::vector<double> lengths;
  for (const auto& [a, b] : mesh.links) lengths.push_back(Norm(Minus(mesh.points[b], mesh.points[a])));
  std::sort(lengths.begin(), lengths.end());
  std::vector<LengthGroup> groups;
  for (const double length : lengths) {
    if (groups.empty() || length - groups.back().shortest > 1e-4 * length) groups.push_back({length});
    groups.back().total += length;
    ++groups.back().count;
  }
  return groups;
}

int LabelIndex(const std::string& label) {
  int index = 0;
  for (const char c : label) index = index * 26 + (c - 'A' + 1);
  return index - 1;
}

// Whole program run in dir: the OBJ and the JSON of the same structure.
struct RunOutputs {
  Mesh mesh;
  JsonValue json;
};
RunOutputs RunObjAndJson(const fs::path& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.end(),
                   {"--format", "obj", "--output", "dome.obj", "--cut-list=json", "--quiet"});
  const test::ArgumentRunResult run = test::RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  const std::optional<JsonValue> json = test::ParseJson(run.out);
  EXPECT_TRUE(json.has_value()) << run.out;
  return {ReadObj(test::ReadFile(dir / "dome.obj")), json.value_or(JsonValue{})};
}

// First fit decreasing, one cut at a time over every piece.
long FirstFitPieces(std::vector<double> cuts, double stock, double kerf) {
  std::sort(cuts.rbegin(), cuts.rend());
  std::vector<double> used;
  for (const double cut : cuts) {
    auto piece = std::find_if(used.begin(), used.end(), [&](double u) { return u + kerf + cut <= stock; });
    if (piece == used.end()) {
      used.push_back(cut);
    } else {
      *piece += kerf + cut;
    }
  }
  return static_cast<long>(used.size());
}

// With a hub offset, in millimetres, each strut is cut 2 x 40 mm short of its
// centre-to-centre length.
TEST(CutListBoards, TheSixMetreDomesPlanCutsEveryStrutOnceOnBoardsItFits) {
  for (const double offset : {0.0, 40.0}) {
    SCOPED_TRACE(offset);
    test::TempDirectory dir;
    const double stock = 2400, kerf = 3;
    std::vector<std::string> arguments{"--x-radius", "3000",    "--z-radius", "3000",      "--height",
                                       "3000",       "--rings", "6",          "--sectors", "12",
                                       "--stock",    "2400",    "--kerf",     "3"};
    if (offset > 0) arguments.insert(arguments.end(), {"--unit", "mm", "--hub-offset", "40"});
    const RunOutputs run = RunObjAndJson(dir.path(), arguments);
    const std::vector<LengthGroup> groups = GroupLengths(run.mesh);
    ASSERT_EQ(run.json["links"].items.size(), groups.size());
    const auto cutOf = [&](const LengthGroup& group) {
      return group.total / static_cast<double>(group.count) - 2 * offset;
    };
    double total = 0;
    std::vector<double> cuts;
    for (const LengthGroup& group : groups) {
      total += cutOf(group) * static_cast<double>(group.count);
      cuts.insert(cuts.end(), static_cast<std::size_t>(group.count), cutOf(group));
    }
    const JsonValue& boards = run.json["boards"];
    ASSERT_TRUE(boards.Has("patterns"));
    EXPECT_EQ(boards["stock"].number, stock);
    EXPECT_EQ(boards["kerf"].number, kerf);
    std::vector<long> used(groups.size(), 0);
    long pieces = 0;
    for (const JsonValue& pattern : boards["patterns"].items) {
      const long count = pattern.Whole("count");
      ASSERT_GT(count, 0);
      pieces += count;
      double length = -kerf;
      for (const JsonValue& cut : pattern["cuts"].items) {
        const int g = LabelIndex(cut.text);
        ASSERT_GE(g, 0);
        ASSERT_LT(static_cast<std::size_t>(g), groups.size()) << cut.text;
        used[static_cast<std::size_t>(g)] += count;
        length += kerf + cutOf(groups[static_cast<std::size_t>(g)]);
      }
      // The OBJ's decimals move a length by 1E-5 at most.
      EXPECT_LE(length, stock + 1e-3) << "a pattern past the stock";
    }
    for (std::size_t g = 0; g < groups.size(); ++g) EXPECT_EQ(used[g], groups[g].count) << "length " << g;
    EXPECT_EQ(boards.Whole("pieces"), pieces);
    EXPECT_EQ(boards.Whole("lowerBound"), static_cast<long>(std::ceil(total / stock)));
    EXPECT_NEAR(boards["waste"].number, stock * static_cast<double>(pieces) - total, 1e-2);
    EXPECT_LE(pieces, FirstFitPieces(cuts, stock, kerf));
    EXPECT_GE(pieces, boards.Whole("lowerBound"));
  }
}

// A cell: two faces that share an edge no link runs along, its corners in turn.
struct Cell {
  std::array<Point, 4> corners;
  double area;
};
std::vector<Cell> CellsOf(const Mesh& mesh) {
  std::set<std::pair<int, int>> links;
  for (const auto& [a, b] : mesh.links) links.insert({std::min(a, b), std::max(a, b)});
  std::map<std::pair<int, int>, std::vector<std::size_t>> facesAt;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    for (int i = 0; i < 3; ++i) {
      const int a = mesh.faces[f][i], b = mesh.faces[f][(i + 1) % 3];
      facesAt[{std::min(a, b), std::max(a, b)}].push_back(f);
    }
  }
  const auto corner = [&](std::size_t f, int a, int b) {
    for (const int p : mesh.faces[f]) {
      if (p != a && p != b) return p;
    }
    return -1;
  };
  std::vector<Cell> cells;
  for (const auto& [edge, faces] : facesAt) {
    if (faces.size() != 2 || links.count(edge) > 0) continue;
    const auto [x, y] = edge;
    const Point& u = mesh.points[corner(faces[0], x, y)];
    const Point& w = mesh.points[corner(faces[1], x, y)];
    const Point& px = mesh.points[x];
    const Point& py = mesh.points[y];
    const double area =
        (Norm(Cross(Minus(px, u), Minus(py, u))) + Norm(Cross(Minus(px, w), Minus(py, w)))) / 2;
    cells.push_back({{u, px, w, py}, area});
  }
  return cells;
}

// The fourth corner's distance from the plane of the other three, against the longer diagonal.
bool IsFlat(const Cell& cell) {
  const auto& c = cell.corners;
  const Point normal = Cross(Minus(c[1], c[0]), Minus(c[3], c[0]));
  const double off = std::fabs(Dot(Minus(c[2], c[0]), normal)) / Norm(normal);
  return off <= 1e-4 * std::max(Norm(Minus(c[2], c[0])), Norm(Minus(c[3], c[1])));
}

// Whether the cell, started at some corner and turned some way, has the kind's sides and corners.
bool CellIsKind(const Cell& cell, const JsonValue& kind) {
  for (const int way : {1, -1}) {
    for (int start = 0; start < 4; ++start) {
      bool all = true;
      for (int j = 0; j < 4 && all; ++j) {
        const auto at = [&](int k) {
          return cell.corners[static_cast<std::size_t>(((start + way * k) % 4 + 4) % 4)];
        };
        const double side = Norm(Minus(at(j + 1), at(j)));
        const double angle = Degrees(Minus(at(j - 1), at(j)), Minus(at(j + 1), at(j)));
        const double listed = kind["sides"].items[static_cast<std::size_t>(j)]["length"].number;
        all = std::fabs(side - listed) <= 1e-4 * listed &&
              std::fabs(angle - kind["angles"].items[static_cast<std::size_t>(j)].number) <= 0.011;
      }
      if (all) return std::fabs(cell.area - kind["area"].number) <= 1e-4 * cell.area;
    }
  }
  return false;
}

struct QuadrilateralCase {
  const char* name;
  std::vector<std::string> arguments;
  long cells;  // of two faces each, by hand: sectors times the bands between rings
  long flat;
};

TEST(CutListBoards, FlatCellsAreTheQuadrilateralsTheMeshHolds) {
  const QuadrilateralCase cases[] = {
      {"six metre dome",
       {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6", "--sectors", "12"},
       60,
       60},
      // An ellipse's rings are one ring scaled: each cell an isosceles trapezoid scaled, still flat.
      {"elliptical dome",
       {"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "5", "--sectors", "8"},
       32,
       32},
      {"round column",
       {"--column", "--top-x-radius", "2", "--top-z-radius", "2", "--rings", "3", "--sectors", "6"},
       18,
       18},
      // A circle below an ellipse: only the two cells of each band that the z axis halves are
      // symmetric, the sectors at 60 to 120 and 240 to 300 degrees.
      {"circle to ellipse", {"--column", "--top-x-radius", "2", "--rings", "3", "--sectors", "6"}, 18, 6},
      {"triangle lattice", {"--lattice", "triangle", "--rings", "3", "--sectors", "6"}, 0, 0},
      {"geodesic", {"--geodesic", "2"}, 0, 0},
  };

  for (const QuadrilateralCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDirectory dir;
    const RunOutputs run = RunObjAndJson(dir.path(), c.arguments);
    const std::vector<Cell> cells = c.cells > 0 ? CellsOf(run.mesh) : std::vector<Cell>{};
    EXPECT_EQ(static_cast<long>(cells.size()), c.cells);
    const std::vector<JsonValue>& kinds = run.json["quadrilaterals"].items;
    std::vector<long> matched(kinds.size(), 0);
    long flat = 0;
    for (const Cell& cell : cells) {
      if (!IsFlat(cell)) continue;
      ++flat;
      long kindsOfCell = 0;
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (CellIsKind(cell, kinds[k])) {
          ++matched[k];
          ++kindsOfCell;
        }
      }
      EXPECT_EQ(kindsOfCell, 1) << "a cell of " << kindsOfCell << " kinds";
    }
    EXPECT_EQ(flat, c.flat);
    long listed = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      EXPECT_EQ(kinds[k].Whole("count"), matched[k]) << k;
      listed += kinds[k].Whole("count");
    }
    EXPECT_EQ(listed, c.flat);
    EXPECT_TRUE(run.json["quadrilaterals"].kind == JsonValue::Kind::Array);
    EXPECT_EQ(run.json.Whole("cellsNotFlat"), c.cells - c.flat);
  }
}

// One ring of four under the apex: 8 links of 5 sqrt 2 = 7.0710678, total
// 56.5685425. Two a piece of 15 with a kerf of .5 (14.64), so 4 pieces; the
// bound 56.57 / 15 rounded up, 4; the waste 60 - 40 sqrt 2 = 3.4314575. CSV
// and JSON give the waste at full precision: "~" marks where, compared to 1e-12.
TEST(CutListBoards, EachFormEndsWithTheBoardsWorkedOutByHand) {
  const double waste = 60 - 40 * std::sqrt(2.0);
  const struct {
    const char* form;
    std::string ending;
  } forms[] = {
      {"--cut-list",
       "Boards: stock 15.00000, kerf 0.50000: 4 pieces, lower bound 4, waste 3.43146; each pattern: pieces x "
       "the "
       "cuts from each\n  4 x A A\n"},
      {"--cut-list=csv",
       "boards,stock,15,4,~,,,,,,\nboards,kerf,0.5,,,,,,,,\nboards,lower bound,,4,,,,,,,\n"
       "board pattern,cuts,,4,,,,A A,,,\n"},
      {"--cut-list=json",
       "  \"boards\": {\"stock\": 15, \"kerf\": 0.5, \"pieces\": 4, \"lowerBound\": 4, \"waste\": ~, "
       "\"patterns\": [\n    {\"count\": 4, \"cuts\": [\"A\", \"A\"]}\n  ]}\n}\n"},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.form);
    test::TempDirectory dir;
    const test::ArgumentRunResult run = test::RunWithArguments(
        dir.path(), {"--rings", "1", "--sectors", "4", "--quiet", f.form, "--stock", "15", "--kerf", ".5"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t mark = f.ending.find('~');
    if (mark == std::string::npos) {
      ASSERT_GE(run.out.size(), f.ending.size());
      EXPECT_EQ(run.out.substr(run.out.size() - f.ending.size()), f.ending);
      continue;
    }
    // The text before the waste and after it, and the waste between.
    const std::string before = f.ending.substr(0, mark), after = f.ending.substr(mark + 1);
    const std::size_t from = run.out.rfind(before);
    ASSERT_NE(from, std::string::npos) << run.out;
    ASSERT_TRUE(run.out.ends_with(after)) << run.out;
    const std::size_t at = from + before.size();
    ASSERT_LE(at, run.out.size() - after.size());
    const std::string number = run.out.substr(at, run.out.size() - after.size() - at);
    EXPECT_NEAR(std::stod(number), waste, 1e-12) << number;
  }
}

TEST(CutListBoards, AStrutLongerThanTheStockFailsTheRunAndKeepsTheOldFile) {
  test::TempDirectory dir;
  std::ofstream(dir.path() / "dome.obj") << "the old file\n";
  // The dome's longest strut is 1552.9: a board of 1500 cannot hold it.
  const test::ArgumentRunResult run =
      test::RunWithArguments(dir.path(), {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000",
                                          "--rings", "6", "--sectors", "12", "--format", "obj", "--output",
                                          "dome.obj", "--cut-list", "--stock", "1500"});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "varlok: Strut longer than stock\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::ReadFile(dir.path() / "dome.obj"), "the old file\n");
  // As long as the longest strut, the board holds it.
  const test::ArgumentRunResult fits =
      test::RunWithArguments(dir.path(), {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000",
                                          "--rings", "6", "--sectors", "12", "--format", "obj", "--output",
                                          "dome.obj", "--cut-list", "--stock", "1553", "--quiet"});
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_NE(fits.out.find("\nBoards: stock 1553.00000, kerf 0.00000: "), std::string::npos) << fits.out;
}

}  // namespace
}  // namespace varlok
