/*
 * Pairs a fixed list of command lines with mesh formats and runs the built varlok for them. A
 * case's arguments are run bare for the include file and with --format appended for the mesh file,
 * so both describe the same structure. Which formats the program offers is read from its own
 * --help output. A failed run is recorded as a non-fatal test failure, so the caller still gets a
 * result and goes on.
 */
#include "support/mesh_cases.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "support/argument_run.h"
#include "support/file_text.h"

namespace varlok::test {

namespace {

struct Structure {
  const char* label;
  std::vector<std::string> arguments;
};

const std::vector<Structure>& Structures() {
  static const std::vector<Structure> structures = {
      {"DefaultDome", {"--name", "Vimo"}},  // an option: without any, varlok asks its questions
      {"TriangleColumn",
       {"--column", "--top-x-radius", "3", "--top-z-radius", "3", "--lattice", "triangle", "--sectors",
        "24"}},
      {"EllipticalPanes",
       {"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "20", "--sectors", "40",
        "--no-links", "--no-nodes"}},
      {"FullDome", {"--rings", "200", "--sectors", "200"}},
      {"Geodesic3V", {"--geodesic", "3"}},
      {"GeodesicOctahedronSphere", {"--geodesic", "4", "--polyhedron", "octahedron", "--fraction", "sphere"}},
  };
  return structures;
}

// The formats of the --format line in the usage: "--format obj|off|ply|stl|stl-binary".
std::vector<std::string> OfferedFormats() {
  const ArgumentRunResult help = RunWithArguments(std::filesystem::temp_directory_path(), {"--help"});
  std::vector<std::string> formats;
  std::istringstream lines(help.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string option, list;
    // The line counts only when --format is its first word; the second word is then the list, up
    // to the next space.
    if (!(words >> option >> list) || option != "--format") continue;
    std::istringstream names(list);
    for (std::string name; std::getline(names, name, '|');) formats.push_back(name);
  }
  return formats;
}

}  // namespace

std::vector<MeshCase> MeshCases(const std::vector<std::string>& formats) {
  std::vector<MeshCase> cases;
  for (const Structure& structure : Structures()) {
    for (const std::string& format : formats) {
      std::string label = std::string(structure.label) + "_" + format;
      // GoogleTest takes no hyphen in a test name, so TriangleColumn_stl-binary becomes
      // TriangleColumn_stl_binary. The format field keeps its hyphen, since it goes on the command
      // line.
      for (char& c : label) c = c == '-' ? '_' : c;
      cases.push_back({label, structure.arguments, format});
    }
  }
  return cases;
}

Include IncludeOf(const MeshCase& meshCase, const std::filesystem::path& dir) {
  const ArgumentRunResult run = RunWithArguments(dir, meshCase.arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "the include run: " << run.status << " " << run.err;
  // The path rests on the default base name, so an entry of Structures() must not pass a --name
  // that changes it.
  return ReadInclude(ReadFile(dir / "VIMO.INC"));
}

std::filesystem::path WriteMesh(const MeshCase& meshCase, const std::filesystem::path& dir) {
  std::vector<std::string> arguments = meshCase.arguments;
  arguments.insert(arguments.end(), {"--format", meshCase.format});
  const ArgumentRunResult run = RunWithArguments(dir, arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "the mesh run: " << run.status << " " << run.err;
  return dir / MeshFileName(meshCase.format);
}

std::set<PointKey> PaneCorners(const Include& include) {
  std::set<PointKey> corners;
  // Corners shared by neighbouring panes merge in the set, and points named only by links or nodes
  // stay out.
  for (const std::array<PointKey, 3>& pane : include.panes) corners.insert(pane.begin(), pane.end());
  return corners;
}

void PrintTo(const MeshCase& meshCase, std::ostream* out) { *out << meshCase.label; }

bool Offers(const std::string& format) {
  // The static runs --help once, at the first call; without a --format line the list stays empty
  // and every format counts as not offered.
  static const std::vector<std::string> offered = OfferedFormats();
  for (const std::string& name : offered) {
    if (name == format) return true;
  }
  return false;
}

}  // namespace varlok::test
