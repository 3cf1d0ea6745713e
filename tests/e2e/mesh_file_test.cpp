// The mesh files against the include file of the same structure: the test
// reads each format with a small reader of its own and finds the include
// file's points, triangles (corner for corner, in order) and links in it, and
// the counts the summary line gives. Their coordinates, read back as singles,
// are checked bit for bit against a quad-precision reference of the shape.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/node_point.h"
#include "base/structure_params.h"
#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/reference_shape.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out;
};

// Runs program in dir with the arguments; gives its status (-1 after a signal) and standard output.
RunResult RunIn(const fs::path& dir, const std::string& program, const std::vector<std::string>& arguments) {
  const test::ArgumentRunResult run = test::RunProgram(dir, program, arguments);
  return {run.exited ? run.status : -1, run.out};
}

using Point = std::array<float, 3>;
// A point as the include file names it, in units of its last decimal, so that -0 is 0.
using PointKey = std::array<long, 3>;

PointKey KeyOf(const std::array<double, 3>& p) {
  return {std::lround(p[0] * 1e5), std::lround(p[1] * 1e5), std::lround(p[2] * 1e5)};
}
PointKey KeyOf(const Point& p) {
  return KeyOf(std::array<double, 3>{double{p[0]}, double{p[1]}, double{p[2]}});
}

// The include file: its triangles' corners and its links' ends, as keys.
struct Include {
  std::vector<std::array<PointKey, 3>> panes;
  std::vector<std::array<PointKey, 2>> links;
  std::set<PointKey> points;
};

std::vector<PointKey> VectorsIn(const std::string& text) {
  static const std::regex vector(R"(<\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*>)");
  std::vector<PointKey> points;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), vector); it != std::sregex_iterator(); ++it) {
    points.push_back(
        KeyOf(std::array<double, 3>{std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])}));
  }
  return points;
}

Include ReadInclude(const std::string& text) {
  Include include;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find("cylinder{") != std::string::npos) {
      const std::vector<PointKey> ends = VectorsIn(line);
      if (ends.size() == 2) include.links.push_back({ends[0], ends[1]});
      include.points.insert(ends.begin(), ends.end());
    } else if (line.find("sphere{") != std::string::npos) {
      const std::vector<PointKey> centre = VectorsIn(line);
      include.points.insert(centre.begin(), centre.end());
    } else if (line.find("triangle{") != std::string::npos) {
      std::string corners = line;
      for (int more = 0; more < 2 && std::getline(lines, line); ++more) corners += line;
      const std::vector<PointKey> three = VectorsIn(corners);
      EXPECT_EQ(three.size(), 3u) << corners;
      if (three.size() == 3) include.panes.push_back({three[0], three[1], three[2]});
      include.points.insert(three.begin(), three.end());
    }
  }
  return include;
}

// A mesh as a reader finds it, indices from 0.
struct ReadMesh {
  std::vector<Point> vertices;
  std::vector<std::array<long, 3>> faces;
  std::vector<std::array<long, 2>> edges;
};

// A coordinate as a reader takes it: the nearest single to the whole text
// (strtof reports a denormal as a range error: finite is what counts).
float ReadSingle(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  EXPECT_TRUE(!text.empty() && *end == '\0' && std::isfinite(value)) << "not a single: '" << text << "'";
  return value;
}

Point ReadPoint(std::istream& in) {
  std::string x, y, z;
  in >> x >> y >> z;
  return {ReadSingle(x), ReadSingle(y), ReadSingle(z)};
}

// A point's bits, so that -0 and +0 are two points.
using PointBits = std::array<uint32_t, 3>;
PointBits BitsOf(const Point& p) {
  return {std::bit_cast<uint32_t>(p[0]), std::bit_cast<uint32_t>(p[1]), std::bit_cast<uint32_t>(p[2])};
}

// OBJ: the vertices first, then the links alone in the object VimoLinks and
// the panes alone in VimoPanes (a reader takes an object that holds lines for
// lines only), an object only where it holds something.
ReadMesh ReadObj(const std::string& text) {
  ReadMesh mesh;
  std::vector<std::string> objects;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    const std::string object = objects.empty() ? "" : objects.back();
    if (tag == "v") {
      EXPECT_EQ(object, "") << "a vertex inside an object";
      mesh.vertices.push_back(ReadPoint(in));
    } else if (tag == "f") {
      EXPECT_EQ(object, "VimoPanes") << line;
      std::array<long, 3> face{};
      for (long& corner : face) in >> corner, --corner;
      mesh.faces.push_back(face);
    } else if (tag == "l") {
      EXPECT_EQ(object, "VimoLinks") << line;
      std::array<long, 2> edge{};
      for (long& end : edge) in >> end, --end;
      mesh.edges.push_back(edge);
    } else if (tag == "o") {
      in >> objects.emplace_back();
    } else {
      EXPECT_TRUE(tag.empty() || tag == "#") << line;
    }
  }
  std::vector<std::string> expected;
  if (!mesh.edges.empty()) expected.push_back("VimoLinks");
  if (!mesh.faces.empty()) expected.push_back("VimoPanes");
  EXPECT_EQ(objects, expected);
  return mesh;
}

ReadMesh ReadOff(const std::string& text) {
  ReadMesh mesh;
  std::istringstream in(text);
  std::string header;
  long vertices = 0, faces = 0, edges = -1;
  in >> header >> vertices >> faces >> edges;
  EXPECT_EQ(header, "OFF");
  EXPECT_EQ(edges, 0);
  for (long v = 0; v < vertices; ++v) mesh.vertices.push_back(ReadPoint(in));
  for (long f = 0; f < faces; ++f) {
    long corners = 0;
    std::array<long, 3> face{};
    in >> corners >> face[0] >> face[1] >> face[2];
    EXPECT_EQ(corners, 3);
    mesh.faces.push_back(face);
  }
  std::string rest;
  EXPECT_FALSE(in >> rest) << "more after the faces: " << rest;
  return mesh;
}

ReadMesh ReadPly(const std::string& text) {
  ReadMesh mesh;
  std::istringstream in(text);
  std::string line;
  std::map<std::string, long> elements;
  std::vector<std::string> order;
  EXPECT_TRUE(std::getline(in, line) && line == "ply");
  EXPECT_TRUE(std::getline(in, line) && line == "format ascii 1.0");
  while (std::getline(in, line) && line != "end_header") {
    std::istringstream words(line);
    std::string word, element;
    long count = 0;
    words >> word;
    if (word == "element" && words >> element >> count) {
      elements[element] = count;
      order.push_back(element);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"vertex", "face", "edge"}));
  for (long v = 0; v < elements["vertex"]; ++v) mesh.vertices.push_back(ReadPoint(in));
  for (long f = 0; f < elements["face"]; ++f) {
    long corners = 0;
    std::array<long, 3> face{};
    in >> corners >> face[0] >> face[1] >> face[2];
    EXPECT_EQ(corners, 3);
    mesh.faces.push_back(face);
  }
  for (long e = 0; e < elements["edge"]; ++e) {
    std::array<long, 2> edge{};
    in >> edge[0] >> edge[1];
    mesh.edges.push_back(edge);
  }
  std::string rest;
  EXPECT_FALSE(in >> rest) << "more after the edges: " << rest;
  return mesh;
}

// STL repeats the corners: the reader shares those of equal bits.
ReadMesh ReadStl(const std::string& text) {
  ReadMesh mesh;
  std::map<PointBits, long> indexOf;
  std::istringstream in(text);
  std::string word;
  in >> word;
  EXPECT_EQ(word, "solid");
  std::getline(in, word);
  while (in >> word && word == "facet") {
    in >> word;
    EXPECT_EQ(word, "normal");
    ReadPoint(in);
    in >> word >> word;  // outer loop
    std::array<long, 3> face{};
    for (long& corner : face) {
      in >> word;
      EXPECT_EQ(word, "vertex");
      const Point p = ReadPoint(in);
      const auto [at, added] = indexOf.try_emplace(BitsOf(p), static_cast<long>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(p);
      corner = at->second;
    }
    in >> word;
    EXPECT_EQ(word, "endloop");
    in >> word;
    EXPECT_EQ(word, "endfacet");
    mesh.faces.push_back(face);
  }
  EXPECT_EQ(word, "endsolid");
  return mesh;
}

// Binary STL: the 80-byte header, the facet count, then 50 bytes a facet
// (normal, three corners, attribute word), little-endian singles. Corners are
// shared as in ReadStl; each normal must be the facet's unit normal.
ReadMesh ReadBinaryStl(const std::string& bytes, const std::string& name) {
  ReadMesh mesh;
  const auto word = [&](std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
  };
  const auto point = [&](std::size_t at) {
    return Point{std::bit_cast<float>(word(at)), std::bit_cast<float>(word(at + 4)),
                 std::bit_cast<float>(word(at + 8))};
  };
  if (bytes.size() < 84) {
    ADD_FAILURE() << "shorter than the header and the count";
    return mesh;
  }
  const std::string header = "binary STL " + name;
  EXPECT_EQ(bytes.substr(0, 80), header + std::string(80 - header.size(), ' '));
  const std::size_t facets = word(80);
  EXPECT_EQ(bytes.size(), 84 + 50 * facets);
  std::map<PointBits, long> indexOf;
  for (std::size_t at = 84; at + 50 <= bytes.size(); at += 50) {
    std::array<Point, 3> corners{};
    std::array<long, 3> face{};
    for (std::size_t k = 0; k < 3; ++k) {
      corners[k] = point(at + 12 + 12 * k);
      const auto [found, added] =
          indexOf.try_emplace(BitsOf(corners[k]), static_cast<long>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(corners[k]);
      face[k] = found->second;
    }
    mesh.faces.push_back(face);
    std::array<double, 3> u{}, v{};
    for (std::size_t i = 0; i < 3; ++i) {
      u[i] = double{corners[1][i]} - corners[0][i];
      v[i] = double{corners[2][i]} - corners[0][i];
    }
    std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                               u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const Point normal = point(at);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(normal[i], length == 0 ? 0.0 : n[i] / length, 1e-6) << "facet " << (at - 84) / 50;
    }
    EXPECT_EQ(bytes.substr(at + 48, 2), std::string(2, '\0'));
  }
  return mesh;
}

// The summary's counts: links, nodes, panes.
std::array<long, 3> SummaryCounts(const std::string& out) {
  static const std::regex summary(R"(Links=\s*(\d+) Nodes=\s*(\d+) Panes=\s*(\d+))");
  std::smatch match;
  if (!std::regex_search(out, match, summary)) {
    ADD_FAILURE() << "no summary in: " << out;
    return {};
  }
  return {std::stol(match[1]), std::stol(match[2]), std::stol(match[3])};
}

// The file a run with the default base name writes: VIMO.OBJ for obj.
std::string MeshFileName(const std::string& format) {
  std::string name = "VIMO." + format.substr(0, format.find('-'));
  for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return name;
}

struct Case {
  const char* label;
  std::vector<std::string> arguments;
};

class MeshFileTest : public ::testing::TestWithParam<Case> {};

void ExpectMeshHolds(const ReadMesh& mesh, const Include& include, long panes, bool withEdges,
                     const std::vector<std::array<PointKey, 2>>& links) {
  std::set<Point> distinct(mesh.vertices.begin(), mesh.vertices.end());
  EXPECT_EQ(distinct.size(), mesh.vertices.size()) << "a point written twice";
  EXPECT_EQ(mesh.vertices.size(), include.points.size());
  for (const Point& p : mesh.vertices)
    EXPECT_TRUE(include.points.count(KeyOf(p))) << p[0] << ' ' << p[1] << ' ' << p[2];
  ASSERT_EQ(static_cast<long>(mesh.faces.size()), panes);
  ASSERT_EQ(mesh.faces.size(), include.panes.size());
  const long count = static_cast<long>(mesh.vertices.size());
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    for (int c = 0; c < 3; ++c) {
      const long at = mesh.faces[f][c];
      ASSERT_TRUE(at >= 0 && at < count) << "face " << f;
      EXPECT_EQ(KeyOf(mesh.vertices[at]), include.panes[f][c]) << "face " << f << " corner " << c;
    }
  }
  if (!withEdges) return;
  ASSERT_EQ(mesh.edges.size(), links.size());
  for (std::size_t e = 0; e < mesh.edges.size(); ++e) {
    for (int end = 0; end < 2; ++end) {
      const long at = mesh.edges[e][end];
      ASSERT_TRUE(at >= 0 && at < count) << "edge " << e;
      EXPECT_EQ(KeyOf(mesh.vertices[at]), links[e][end]) << "edge " << e;
    }
  }
}

void ExpectLfLines(const std::string& text) {
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.find('\r'), std::string::npos) << "CR in " << line;
  }
}

TEST_P(MeshFileTest, HoldsTheIncludeFilesPointsPanesAndLinks) {
  const Case& c = GetParam();
  test::TempDirectory dir;
  const RunResult include = RunIn(dir.path(), VARLOK_BINARY, c.arguments);
  ASSERT_EQ(include.status, 0);
  const Include expected = ReadInclude(test::ReadFile(dir.path() / "VIMO.INC"));
  const std::array<long, 3> counts = SummaryCounts(include.out);
  for (const std::string format : {"obj", "off", "ply", "stl", "stl-binary"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", format});
    const RunResult run = RunIn(dir.path(), VARLOK_BINARY, arguments);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, include.out) << "the summary line changed";
    const std::string text = test::ReadFile(dir.path() / MeshFileName(format));
    if (format == "stl-binary") {
      ExpectMeshHolds(ReadBinaryStl(text, "Vimo"), expected, counts[2], false, {});
      continue;
    }
    ExpectLfLines(text);
    if (format == "obj") {
      ExpectMeshHolds(ReadObj(text), expected, counts[2], true, expected.links);
    } else if (format == "off") {
      ExpectMeshHolds(ReadOff(text), expected, counts[2], false, {});
    } else if (format == "ply") {
      ExpectMeshHolds(ReadPly(text), expected, counts[2], true, expected.links);
    } else {
      ExpectMeshHolds(ReadStl(text), expected, counts[2], false, {});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Structures, MeshFileTest,
    ::testing::Values(Case{"DefaultDome", {"--name", "Vimo"}},
                      Case{"Column", {"--column", "--top-x-radius", "2", "--height", "12"}},
                      Case{"TriangleLattice", {"--lattice", "triangle", "--rings", "7"}},
                      Case{"PanesOnly", {"--no-links", "--no-nodes", "--x-radius", "8", "--z-radius", "4"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.label; });

// ---- Coordinates to the bit ----
//
// Every vertex coordinate of every format, read back with strtof, is the
// single the structure holds: the set of vertex points equals, bit for bit,
// the node points of the quad reference plus the dome's apex.

struct Structure {
  const char* label;
  bool column;
  bool triangle;
  // Whole numbers exact in a single, or 1e-45, nearest the least denormal 0x00000001 by
  // far: the single a reply stores is the nearest single to the text, as strtof gives it.
  const char* xRadius;
  const char* zRadius;
  const char* height;
  const char* topXRadius;  // columns only
  const char* topZRadius;
  const char* rings;
  const char* sectors;
};
void PrintTo(const Structure& row, std::ostream* out) { *out << row.label; }

std::vector<std::string> ArgumentsOf(const Structure& s) {
  std::vector<std::string> arguments{
      "--x-radius", s.xRadius, "--z-radius", s.zRadius, "--height",  s.height,
      "--rings",    s.rings,   "--sectors",  s.sectors, "--lattice", s.triangle ? "triangle" : "square"};
  if (s.column)
    arguments.insert(arguments.end(),
                     {"--column", "--top-x-radius", s.topXRadius, "--top-z-radius", s.topZRadius});
  return arguments;
}

StructureParams ParamsOf(const Structure& s) {
  StructureParams params;
  params.structure = s.column ? StructureKind::Column : StructureKind::Dome;
  params.baseRadiusX = std::strtof(s.xRadius, nullptr);
  params.baseRadiusZ = std::strtof(s.zRadius, nullptr);
  params.height = std::strtof(s.height, nullptr);
  if (s.column) {
    params.topRadiusX = std::strtof(s.topXRadius, nullptr);
    params.topRadiusZ = std::strtof(s.topZRadius, nullptr);
  }
  params.verticalSections = static_cast<int16_t>(std::stoi(s.rings));
  params.horizontalSections = static_cast<int16_t>(std::stoi(s.sectors));
  params.lattice = s.triangle ? LatticeKind::Staggered : LatticeKind::Square;
  return params;
}

// The node points the panes reach, and the dome's apex. The square(ish)
// lattice takes every sector of every ring; the staggered one (even H) on ring
// r the sectors s with r + s odd, and its dome cap every sector of the top ring.
std::set<PointBits> ExpectedPoints(const Structure& s) {
  const StructureParams params = ParamsOf(s);
  const test::ReferenceShape reference = test::ComputeReferenceShape(params);
  const int ringCount = static_cast<int>(reference.rings.size());
  std::set<PointBits> points;
  for (int ring = 1; ring <= ringCount; ++ring) {
    for (int sector = 1; sector <= params.horizontalSections; ++sector) {
      const bool cap = !s.column && ring == ringCount;
      if (s.triangle && (ring + sector) % 2 == 0 && !cap) continue;
      const NodePoint& p = reference.nodes[ring - 1][sector - 1];
      points.insert(BitsOf({p.x, p.y, p.z}));
    }
  }
  // The apex is (0, height, 0): its x and z are the literal 0, +0.
  if (!s.column) points.insert(BitsOf({0.0f, params.height, 0.0f}));
  return points;
}

std::string Describe(const PointBits& bits) {
  char text[128];
  std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g) = (%08x, %08x, %08x)",
                static_cast<double>(std::bit_cast<float>(bits[0])),
                static_cast<double>(std::bit_cast<float>(bits[1])),
                static_cast<double>(std::bit_cast<float>(bits[2])), bits[0], bits[1], bits[2]);
  return text;
}

// The points of one set missing from the other, the first few of them.
std::string Missing(const std::set<PointBits>& from, const std::set<PointBits>& in) {
  std::string list;
  int shown = 0;
  for (const PointBits& p : from) {
    if (in.count(p) || ++shown > 8) continue;
    list += "\n  " + Describe(p);
  }
  return list;
}

class MeshCoordinateTest : public ::testing::TestWithParam<Structure> {};

TEST_P(MeshCoordinateTest, EveryVertexIsAStoredSingleToTheBit) {
  const Structure& s = GetParam();
  const std::set<PointBits> expected = ExpectedPoints(s);
  test::TempDirectory dir;
  for (const std::string format : {"obj", "off", "ply", "stl", "stl-binary"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> arguments = ArgumentsOf(s);
    arguments.insert(arguments.end(), {"--format", format});
    ASSERT_EQ(RunIn(dir.path(), VARLOK_BINARY, arguments).status, 0);
    const std::string text = test::ReadFile(dir.path() / MeshFileName(format));
    const ReadMesh mesh = format == "obj"   ? ReadObj(text)
                          : format == "off" ? ReadOff(text)
                          : format == "ply" ? ReadPly(text)
                          : format == "stl" ? ReadStl(text)
                                            : ReadBinaryStl(text, "Vimo");
    std::set<PointBits> found;
    for (const Point& p : mesh.vertices) found.insert(BitsOf(p));
    EXPECT_EQ(found.size(), mesh.vertices.size()) << "a point written twice";
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(Missing(expected, found), "") << "stored points not in the file";
    EXPECT_EQ(Missing(found, expected), "") << "points in the file that the structure does not hold";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Structures, MeshCoordinateTest,
    ::testing::Values(
        //        label              column triangle x        z       height topX   topZ   V      H
        Structure{"DefaultDome",     false, false,   "5",     "5",    "5",   "",    "",    "10",  "20"},
        Structure{"EllipticalDome",  false, false,   "8",     "4",    "6",   "",    "",    "12",  "24"},
        Structure{"NarrowingColumn", true,  false,   "4",     "4",    "12",  "2",   "2",   "10",  "20"},
        Structure{"TriangleDome",    false, true,    "5",     "5",    "5",   "",    "",    "7",   "20"},
        Structure{"TriangleColumn",  true,  true,    "3",     "6",    "9",   "6",   "3",   "5",   "12"},
        Structure{"LargeDome",       false, false,   "150",   "1000", "250", "",    "",    "16",  "36"},
        Structure{"LargeColumn",     true,  false,   "1000",  "150",  "500", "100", "400", "9",   "30"},
        Structure{"FullDome",        false, false,   "5",     "5",    "5",   "",    "",    "200", "200"},
        // The least denormal as x radius: x of -0 and +0 near the quarter turns, and
        // denormals. H odd: no two sectors mirror each other, so no two points differ
        // only in the sign of a zero (the mesh shares such points as one vertex).
        Structure{"TinyXRadius",     false, false,   "1e-45", "5",    "5",   "",    "",    "10",  "15"}),
    [](const ::testing::TestParamInfo<Structure>& param) { return param.param.label; });
// clang-format on

struct Refusal {
  const char* label;
  std::vector<std::string> arguments;
  const char* line;
};

class MeshRefusalTest : public ::testing::TestWithParam<Refusal> {};

// Refused with status 2 and nothing created.
TEST_P(MeshRefusalTest, CreatesNothing) {
  const Refusal& r = GetParam();
  test::TempDirectory dir;
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), r.arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, std::string("varlok: ") + r.line + "\n");
  EXPECT_TRUE(test::FilesIn(dir.path()).empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, MeshRefusalTest,
    ::testing::Values(
        Refusal{"OffWithoutPanes", {"--format", "off", "--no-panes"}, "--format: off needs panes"},
        Refusal{"StlWithoutPanes", {"--format", "stl", "--no-panes"}, "--format: stl needs panes"},
        Refusal{"BinaryStlWithoutPanes", {"--format", "stl-binary", "--no-panes"}, "--format: stl-binary needs panes"},
        Refusal{"SceneWithAMesh", {"--format", "obj", "--scene"}, "--scene: given with --format"},
        Refusal{"UnknownFormat", {"--format", "dxf"}, "--format: dxf is not obj, off, ply, stl or stl-binary"},
        Refusal{"WithRaw", {"--format", "obj", "--raw", "--no-links", "--no-nodes"}, "--format: given with --raw"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return param.param.label; });
// clang-format on

// A real consumer: assimp reads the same vertex and face counts.
TEST(MeshFileAssimpTest, ReadsTheCounts) {
  if (RunIn(fs::temp_directory_path(), "sh", {"-c", "command -v assimp"}).status != 0) {
    GTEST_SKIP() << "assimp is not installed (Debian: assimp-utils)";
  }
  test::TempDirectory dir;
  for (const std::string format : {"obj", "off", "ply", "stl", "stl-binary"}) {
    SCOPED_TRACE(format);
    // Panes alone: assimp counts an OBJ's lines as faces too.
    const RunResult run = RunIn(dir.path(), VARLOK_BINARY, {"--no-links", "--no-nodes", "--format", format});
    ASSERT_EQ(run.status, 0);
    const RunResult info = RunIn(dir.path(), "assimp", {"info", MeshFileName(format)});
    ASSERT_EQ(info.status, 0) << info.out;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info.out, match, std::regex(R"(Vertices:\s*(\d+)[\s\S]*Faces:\s*(\d+))")))
        << info.out;
    // The default dome: 10 rings of 20 points and the apex; 9 rings of 40 halves and 20 cap panes.
    // STL repeats the corners: assimp gives it no shared vertices to count.
    if (format.rfind("stl", 0) != 0) {
      EXPECT_EQ(std::stol(match[1]), 201);
    }
    EXPECT_EQ(std::stol(match[2]), 380);
  }
}

}  // namespace
}  // namespace varlok
