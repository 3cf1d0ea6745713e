/*
 * Builds lattices on a grid whose points carry their own ring and sector numbers, then reads the
 * written text back as those numbers, so that tests can compare elements by the points they join.
 * RunLattice writes a structure through the scene or the raw writer, SectionElements cuts one
 * section out of the captured lines and checks its frame, and PointsOf turns printed coordinates
 * into names. ExpectSection runs this whole path for one case and compares the outcome with the
 * expected elements.
 */
#include "support/lattice_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ostream>
#include <utility>

#include "structure/lattice_structure.h"
#include "structure/structure_storage.h"
#include "support/capture_channel.h"
#include "writers/raw_writer.h"
#include "writers/scene_writer.h"

namespace varlok::test {

StructureParams FixtureParams(StructureKind structure, LatticeKind lattice, int16_t v, int16_t h) {
  StructureParams params;
  params.structure = structure;
  params.lattice = lattice;
  params.verticalSections = v;
  params.horizontalSections = h;
  params.height = kFixtureHeight;
  params.linkRadius = kDefaultLinkRadius;
  params.nodeRadius = kDefaultNodeRadius;
  params.baseName = kDefaultBaseName;
  return params;
}

StructureParams RawFixtureParams(StructureKind structure, LatticeKind lattice, int16_t v, int16_t h) {
  StructureParams params = FixtureParams(structure, lattice, v, h);
  params.withLinks = false;
  params.withNodes = false;
  params.fileKind = FileKind::Raw;
  return params;
}

// A dome has one ring fewer than other structures, its top being an apex outside the grid: 4
// vertical sections make 4 rings for a dome and 5 otherwise.
int32_t RingCountOf(const StructureParams& params) {
  return params.isDome() ? params.verticalSections : params.verticalSections + 1;
}

// Rings and sectors count from 1. Ring 2, sector 3 gets the point (2, 0, 3), which PointsOf names
// 2/3; the y of 0 sets grid points apart from the apex.
std::unique_ptr<NodeGrid> MakeLabelledGrid(int32_t ringCount, int32_t horizontalSections) {
  auto grid = std::make_unique<NodeGrid>();
  grid->SetSectorCount(horizontalSections);
  for (int32_t r = 1; r <= ringCount; ++r) {
    for (int32_t s = 1; s <= horizontalSections; ++s) {
      grid->at(r, s) = NodePoint{static_cast<float>(r), 0.0f, static_cast<float>(s)};
    }
  }
  return grid;
}

std::vector<std::string> NumericTokens(const std::string& line) {
  std::vector<std::string> tokens;
  const char* text = line.c_str();
  std::size_t i = 0;
  while (i < line.size()) {
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    // A number starts at a digit or at a minus sign with a digit behind it, and strtod decides how
    // far it runs. Each token thus has at least one character, and the loop moves on.
    const bool signedDigit =
        line[i] == '-' && i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])) != 0;
    if (!digit && !signedDigit) {
      ++i;
      continue;
    }
    char* end = nullptr;
    std::strtod(text + i, &end);
    const std::size_t length = static_cast<std::size_t>(end - (text + i));
    tokens.push_back(line.substr(i, length));
    i += length;
  }
  return tokens;
}

std::vector<std::string> PointsOf(const std::string& line) {
  const std::vector<std::string> tokens = NumericTokens(line);
  std::vector<std::string> points;
  // Seven numbers give two points; the last one, such as a radius, fills no group of three and is
  // left out.
  for (std::size_t i = 0; i + 3 <= tokens.size(); i += 3) {
    const double x = std::strtod(tokens[i].c_str(), nullptr);
    const double y = std::strtod(tokens[i + 1].c_str(), nullptr);
    const double z = std::strtod(tokens[i + 2].c_str(), nullptr);
    if (y != 0.0) {
      // The apex must match exactly, on the axis at kFixtureHeight. Any other raised point becomes
      // "?", which names no ring or sector.
      points.push_back(x == 0.0 && z == 0.0 && y == kFixtureHeight ? "apex" : "?");
    } else {
      points.push_back(std::to_string(static_cast<int>(x)) + "/" + std::to_string(static_cast<int>(z)));
    }
  }
  return points;
}

std::vector<Element> ElementsOf(const std::vector<std::string>& lines, std::size_t linesPerElement) {
  std::vector<Element> elements;
  for (std::size_t i = 0; i < lines.size(); i += linesPerElement) {
    Element element;
    // The last group may be shorter than the others. linesPerElement must be at least 1, or the
    // outer loop would not advance.
    for (std::size_t k = i; k < i + linesPerElement && k < lines.size(); ++k) {
      for (std::string& point : PointsOf(lines[k])) element.push_back(std::move(point));
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

namespace {

LatticeRun RunLattice(const StructureParams& params, LineChannel& channel) {
  const std::unique_ptr<NodeGrid> grid = MakeLabelledGrid(RingCountOf(params), params.horizontalSections);
  const StructureStorage storage(LargestStructure());
  const Structure structure =
      BuildLatticeStructure(params, GridExtent{RingCountOf(params), 0.0f}, *grid, storage);
  LatticeRun run;
  if (params.fileKind == FileKind::Scene) {
    SceneWriter scene(channel, params, structure.points);
    WriteSceneSections(scene, structure, run.counts);
  } else {
    RawWriter raw(channel, params, structure.points);
    WriteRawPanes(raw, structure, run.counts);
  }
  return run;
}

struct SectionFrame {
  const char* kind;    // the declared name's ending
  const char* opener;  // the line after the declaration
  bool emptyLineAfter;
};

// The panes come last in the file: no empty line after them.
SectionFrame FrameOf(Section section) {
  // SectionElements handles raw panes before it asks for a frame, so the last return serves the
  // scene's panes. The openers differ by a space and are matched exactly.
  if (section == Section::Links) return {"Links=", "union{", true};
  if (section == Section::Nodes) return {"Nodes=", "union {", true};
  return {"Panes=", "union {", false};
}

// A line without points would give ElementsOf an empty or short element; here it is reported with
// its text. EXPECT lets the remaining lines be checked too.
void ExpectBodyLinesNamePoints(const std::vector<std::string>& body) {
  for (const std::string& line : body) {
    EXPECT_TRUE(line.empty() || !PointsOf(line).empty()) << "a line that names no points: " << line;
  }
}

}  // namespace

LatticeRun RunOnLabelledGrid(const StructureParams& params) {
  CaptureChannel channel;
  LatticeRun run = RunLattice(params, channel);
  run.lines = channel.Lines();
  return run;
}

ElementCounts CountOnLabelledGrid(const StructureParams& params) {
  CountingChannel channel;
  return RunLattice(params, channel).counts;
}

std::vector<Element> SectionElements(const LatticeRun& run, Section section) {
  const std::vector<std::string>& lines = run.lines;
  if (section == Section::RawPanes) {
    ExpectBodyLinesNamePoints(lines);
    return ElementsOf(lines);
  }
  const SectionFrame frame = FrameOf(section);
  const std::string declaration = "#declare Vimo" + std::string(frame.kind);
  const auto declared = std::find(lines.begin(), lines.end(), declaration);
  if (declared == lines.end()) {
    ADD_FAILURE() << "no line " << declaration;
    return {};
  }
  const auto opener = declared + 1;
  if (opener == lines.end() || *opener != frame.opener) {
    ADD_FAILURE() << declaration << " is not followed by " << frame.opener;
    return {};
  }
  // The closing brace must be a whole line, so braces inside element lines do not end the section.
  const auto closer = std::find(opener + 1, lines.end(), "}");
  if (closer == lines.end()) {
    ADD_FAILURE() << declaration << " is not closed by }";
    return {};
  }
  const auto after = closer + 1;
  if (frame.emptyLineAfter) {
    EXPECT_TRUE(after != lines.end() && after->empty()) << declaration << ": no empty line after its }";
    // EXPECT does not stop the function, so the iterator is tested again before it is moved and
    // read.
    if (after != lines.end() && after + 1 != lines.end()) {
      EXPECT_TRUE((after + 1)->starts_with("#declare ")) << declaration << " is followed by " << *(after + 1);
    }
  } else {
    EXPECT_TRUE(after == lines.end()) << declaration << ": lines after its }";
  }
  const std::vector<std::string> body(opener + 1, closer);
  ExpectBodyLinesNamePoints(body);
  return ElementsOf(body, section == Section::Panes ? 3 : 1);
}

void PrintTo(const SectionCase& row, std::ostream* out) { *out << row.name; }

void ExpectSection(const SectionCase& row) {
  const LatticeRun run = RunOnLabelledGrid(row.params);
  const std::vector<Element> elements = SectionElements(run, row.section);
  // A sectionSize of 0 means that expected lists the whole section. Otherwise it lists just the
  // end: 40 elements with 3 expected compare elements 37 to 39, counted from 0. ASSERT_LE keeps
  // the subtraction from reaching before the first element.
  if (row.sectionSize == 0) {
    EXPECT_EQ(elements, row.expected);
    return;
  }
  ASSERT_EQ(elements.size(), row.sectionSize);
  ASSERT_LE(row.expected.size(), elements.size());
  EXPECT_EQ(
      std::vector<Element>(elements.end() - static_cast<std::ptrdiff_t>(row.expected.size()), elements.end()),
      row.expected);
}

}  // namespace varlok::test
