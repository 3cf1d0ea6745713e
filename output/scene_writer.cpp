#include "output/scene_writer.h"

#include <array>

#include "output/number_picture.h"

namespace varlok {
namespace {

constexpr std::string_view kHeaderLine = "// PovRay Include file created by VARLOK V1.0";
constexpr std::size_t kDeclaredNameLength = 8;

// The element templates, parsed once for the whole run.
struct ScenePictures {
  NumberPicture link = ParsePicture(
      "   cylinder{<###.#####,###.#####,###.#####>,<###.#####,###.#####,###.#####>,##.###}");
  NumberPicture apexLink =
      ParsePicture("   cylinder{<###.#####,###.#####,###.#####>,<0,###.#####,0>,##.###}");
  NumberPicture node = ParsePicture("   sphere{<###.#####,###.#####,###.#####>,###.#####}");
  NumberPicture apexNode = ParsePicture("   sphere{<0,###.#####,0>,###.#####}");
  NumberPicture paneFirst = ParsePicture("  triangle{<###.#####,###.#####,###.#####>,");
  NumberPicture paneMiddle = ParsePicture("           <###.#####,###.#####,###.#####>,");
  NumberPicture paneLast = ParsePicture("           <###.#####,###.#####,###.#####>}");
  NumberPicture capApex = ParsePicture("           <0,###.#####,0>,");
};

const ScenePictures& Pictures() {
  static const ScenePictures pictures;
  return pictures;
}

struct SectionFrame {
  std::string_view suffix;
  std::string_view opener;
  bool emptyLineAfter;
};

SectionFrame FrameOf(SectionKind kind) {
  switch (kind) {
    case SectionKind::Links: return {"Links=", "union{", true};
    case SectionKind::Nodes: return {"Nodes=", "union {", true};
    case SectionKind::Panes: return {"Panes=", "union {", false};
  }
  return {"Panes=", "union {", false};
}

// A file never holds the overflow mark: a too-wide value is written whole without it.
template <std::size_t N>
void WriteLine(LineChannel& channel, const NumberPicture& picture, const std::array<float, N>& values) {
  WritePictureLine(channel, picture, std::span<const float>(values), OverflowMark::Omit);
}

void WriteCorner(LineChannel& channel, const NumberPicture& picture, const NodePoint& p) {
  WriteLine(channel, picture, std::array{p.x, p.y, p.z});
}

}  // namespace

SceneWriter::SceneWriter(LineChannel& channel, const StructureParams& params)
    : channel_(channel),
      declaredName_(params.baseName.substr(0, kDeclaredNameLength)),
      height_(params.height),
      linkRadius_(params.linkRadius),
      nodeRadius_(params.nodeRadius) {
  Pictures();
}

void SceneWriter::WriteSceneHeader() {
  channel_.Put(kHeaderLine);
  channel_.EndLine();
  channel_.EndLine();
}

void SceneWriter::BeginSection(SectionKind kind) {
  const SectionFrame frame = FrameOf(kind);
  channel_.Put("#declare ");
  channel_.Put(declaredName_);
  channel_.Put(frame.suffix);
  channel_.EndLine();
  channel_.Put(frame.opener);
  channel_.EndLine();
}

void SceneWriter::EndSection(SectionKind kind) {
  channel_.Put("}");
  channel_.EndLine();
  if (FrameOf(kind).emptyLineAfter) channel_.EndLine();
}

void SceneWriter::WriteRowBreak() { channel_.EndLine(); }

void SceneWriter::WriteLink(const NodePoint& p, const NodePoint& q) {
  WriteLine(channel_, Pictures().link, std::array{p.x, p.y, p.z, q.x, q.y, q.z, linkRadius_});
}

void SceneWriter::WriteApexLink(const NodePoint& p) {
  WriteLine(channel_, Pictures().apexLink, std::array{p.x, p.y, p.z, height_, linkRadius_});
}

void SceneWriter::WriteNode(const NodePoint& p) {
  WriteLine(channel_, Pictures().node, std::array{p.x, p.y, p.z, nodeRadius_});
}

void SceneWriter::WriteApexNode() {
  WriteLine(channel_, Pictures().apexNode, std::array{height_, nodeRadius_});
}

void SceneWriter::WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  const ScenePictures& pictures = Pictures();
  WriteCorner(channel_, pictures.paneFirst, a);
  WriteCorner(channel_, pictures.paneMiddle, b);
  WriteCorner(channel_, pictures.paneLast, c);
}

void SceneWriter::WriteCapPane(const NodePoint& p, const NodePoint& q) {
  const ScenePictures& pictures = Pictures();
  WriteCorner(channel_, pictures.paneFirst, p);
  WriteLine(channel_, pictures.capApex, std::array{height_});
  WriteCorner(channel_, pictures.paneLast, q);
}

}  // namespace varlok
