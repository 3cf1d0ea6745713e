#include "support/lattice_fixture.h"

#include <cctype>
#include <cstdlib>

#include "lattice/lattice.h"
#include "output/raw_writer.h"
#include "output/scene_writer.h"
#include "support/capture_channel.h"

namespace varlok::test {

StructureParams FixtureParams(int16_t structureType, int16_t paneType, int16_t v, int16_t h) {
  StructureParams params;
  params.structureType = structureType;
  params.paneType = paneType;
  params.verticalSections = v;
  params.horizontalSections = h;
  params.height = kFixtureHeight;
  params.linkRadius = kDefaultLinkRadius;
  params.nodeRadius = kDefaultNodeRadius;
  params.baseName = kDefaultBaseName;
  return params;
}

int32_t RingCountOf(const StructureParams& params) {
  return params.structureType == Dome ? params.verticalSections : params.verticalSections + 1;
}

std::unique_ptr<NodeGrid> MakeLabelledGrid(int32_t ringCount, int32_t horizontalSections) {
  auto grid = std::make_unique<NodeGrid>();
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
    const bool signedDigit = line[i] == '-' && i + 1 < line.size() &&
                             std::isdigit(static_cast<unsigned char>(line[i + 1])) != 0;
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
  for (std::size_t i = 0; i + 3 <= tokens.size(); i += 3) {
    const double x = std::strtod(tokens[i].c_str(), nullptr);
    const double y = std::strtod(tokens[i + 1].c_str(), nullptr);
    const double z = std::strtod(tokens[i + 2].c_str(), nullptr);
    if (y != 0.0) {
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
    for (std::size_t k = i; k < i + linesPerElement && k < lines.size(); ++k) {
      for (std::string& point : PointsOf(lines[k])) element.push_back(std::move(point));
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

std::vector<std::string> SectionBody(const std::vector<std::string>& lines, const std::string& declareLine) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != declareLine) continue;
    std::vector<std::string> body;
    for (std::size_t k = i + 2; k < lines.size() && lines[k] != "}"; ++k) body.push_back(lines[k]);
    return body;
  }
  return {};
}

LatticeRun RunLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid) {
  CaptureChannel channel;
  SceneWriter scene(channel, params);
  RawWriter raw(channel, params);
  PaneSink& panes = params.outputKind == 'P' ? static_cast<PaneSink&>(scene) : raw;
  LatticeRun run;
  WriteLattice(params, ringCount, grid, LatticeSinks{scene, panes}, run.counts);
  run.lines = channel.Lines();
  return run;
}

ElementCounts CountLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid) {
  CountingChannel channel;
  SceneWriter scene(channel, params);
  RawWriter raw(channel, params);
  PaneSink& panes = params.outputKind == 'P' ? static_cast<PaneSink&>(scene) : raw;
  ElementCounts counts;
  WriteLattice(params, ringCount, grid, LatticeSinks{scene, panes}, counts);
  return counts;
}

}  // namespace varlok::test
