/*
 * Turns a structure into the text of an include file. WriteSceneSections reads the links, nodes
 * and panes in order, framing each enabled list with BeginSection and EndSection and sending each
 * element to one writer operation; from the cap indices on, the apex operations take over. These
 * operations combine the line templates in Layouts with coordinate texts from corners_ and put the
 * result on channel_. WriteSceneHeader is not called from there, so it has to come first if its
 * lines are to head the file.
 */
#include "writers/scene_writer.h"

#include <array>

#include "numbers/line_layout.h"
#include "writers/declared_name.h"

namespace varlok {
namespace {

constexpr std::string_view kHeaderLine = "// PovRay Include file created by VARLOK V1.0";

struct SectionFrame {
  std::string_view suffix;
  std::string_view opener;
  bool emptyLineAfter;
};

// Gives the text around a section: for Links the declaration ends in "Links=" and the opener has
// no space before the brace, unlike the other two.
SectionFrame FrameOf(SectionKind kind) {
  switch (kind) {
    case SectionKind::Links: return {"Links=", "union{", true};
    case SectionKind::Nodes: return {"Nodes=", "union {", true};
    case SectionKind::Panes: return {"Panes=", "union {", false};
  }
  // Reached only by a value outside the enumerators, which is then framed like Panes.
  return {"Panes=", "union {", false};
}

}  // namespace

// The element templates, laid out once for the run with the height and the
// radii in their places; the rest of each line is the corners' coordinates.
struct SceneWriter::Layouts {
  // Fixed places count the number pictures from 0, passing over literal zeros: in apexLink 0 to 2
  // are p, 3 is the height and 4 the radius. The pictures left open take the corners given at each
  // write, so a changed template needs its places and its callers' corners changed with it.
  explicit Layouts(const StructureParams& params)
      : link("   cylinder{<###.#####,###.#####,###.#####>,<###.#####,###.#####,###.#####>,##.###}", kFileMark,
             std::array{FixedValue{6, params.linkRadius}}),
        apexLink("   cylinder{<###.#####,###.#####,###.#####>,<0,###.#####,0>,##.###}", kFileMark,
                 std::array{FixedValue{3, params.height}, FixedValue{4, params.linkRadius}}),
        node("   sphere{<###.#####,###.#####,###.#####>,###.#####}", kFileMark,
             std::array{FixedValue{3, params.nodeRadius}}),
        apexNode("   sphere{<0,###.#####,0>,###.#####}", kFileMark,
                 std::array{FixedValue{0, params.height}, FixedValue{1, params.nodeRadius}}),
        paneFirst("  triangle{<###.#####,###.#####,###.#####>,", kFileMark),
        paneMiddle("           <###.#####,###.#####,###.#####>,", kFileMark),
        paneLast("           <###.#####,###.#####,###.#####>}", kFileMark),
        capApex("           <0,###.#####,0>,", kFileMark, std::array{FixedValue{0, params.height}}) {}

  LineLayout link;
  LineLayout apexLink;
  LineLayout node;
  LineLayout apexNode;
  LineLayout paneFirst;
  LineLayout paneMiddle;
  LineLayout paneLast;
  LineLayout capApex;
};

SceneWriter::SceneWriter(LineChannel& channel, const StructureParams& params,
                         std::span<const NodePoint> points)
    : channel_(channel),
      declaredName_(DeclaredName(params.baseName)),
      layouts_(std::make_unique<const Layouts>(params)),
      corners_(points) {}

SceneWriter::~SceneWriter() = default;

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
  // The empty line parts a union from the one after it; Panes comes last and gets none.
  if (FrameOf(kind).emptyLineAfter) channel_.EndLine();
}

void SceneWriter::WriteCorner(const LineLayout& layout, PointIndex p) {
  const LineCorner corners[] = {corners_.Of(p)};
  layout.WriteCorners(channel_, corners);
}

void SceneWriter::WriteRowBreak() { channel_.EndLine(); }

void SceneWriter::WriteLink(PointIndex p, PointIndex q) {
  const LineCorner corners[] = {corners_.Of(p), corners_.Of(q)};
  layouts_->link.WriteCorners(channel_, corners);
}

void SceneWriter::WriteApexLink(PointIndex p) { WriteCorner(layouts_->apexLink, p); }

void SceneWriter::WriteNode(PointIndex p) { WriteCorner(layouts_->node, p); }

void SceneWriter::WriteApexNode() { layouts_->apexNode.Write(channel_, {}); }

// One triangle spans three lines and only the last closes the brace, so the order of these calls
// matters.
void SceneWriter::WritePane(PointIndex a, PointIndex b, PointIndex c) {
  WriteCorner(layouts_->paneFirst, a);
  WriteCorner(layouts_->paneMiddle, b);
  WriteCorner(layouts_->paneLast, c);
}

void SceneWriter::WriteCapPane(PointIndex p, PointIndex q) {
  WriteCorner(layouts_->paneFirst, p);
  layouts_->capApex.Write(channel_, {});
  WriteCorner(layouts_->paneLast, q);
}

void WriteSceneSections(SceneWriter& writer, const Structure& structure, ElementCounts& counts) {
  if (structure.sections.links) {
    writer.BeginSection(SectionKind::Links);
    std::size_t nextBreak = 0;
    for (std::size_t i = 0; i < structure.links.size(); ++i) {
      // The entries of rowBreaks are link indices and must not descend: {2, 2, 5} puts two empty
      // lines before link 2 and one before link 5. An entry already passed would never match and
      // would hold back those after it.
      for (; nextBreak < structure.rowBreaks.size() && structure.rowBreaks[nextBreak] == i; ++nextBreak) {
        writer.WriteRowBreak();
      }
      const StructureLink& link = structure.links[i];
      if (i < structure.capLinksFrom) {
        writer.WriteLink(link.p, link.q);
      } else {
        writer.WriteApexLink(link.p);
      }
    }
    // Breaks at or beyond the link count are still written, after the last link.
    for (; nextBreak < structure.rowBreaks.size(); ++nextBreak) writer.WriteRowBreak();
    counts.linkCount += static_cast<int32_t>(structure.links.size());
    writer.EndSection(SectionKind::Links);
  }
  if (structure.sections.nodes) {
    writer.BeginSection(SectionKind::Nodes);
    for (std::size_t i = 0; i < structure.nodes.size(); ++i) {
      if (i < structure.capNodesFrom) {
        writer.WriteNode(structure.nodes[i]);
      } else {
        // The list entry is not read, as the apex position comes from the height in the template.
        writer.WriteApexNode();
      }
    }
    counts.nodeCount += static_cast<int32_t>(structure.nodes.size());
    writer.EndSection(SectionKind::Nodes);
  }
  if (structure.sections.panes) {
    writer.BeginSection(SectionKind::Panes);
    for (std::size_t i = 0; i < structure.panes.size(); ++i) {
      const PaneCorners& c = structure.panes[i];
      if (i < structure.capPanesFrom) {
        writer.WritePane(c[0], c[1], c[2]);
      } else {
        // Only the two foot corners are passed; the apex stands in for c[1].
        writer.WriteCapPane(c[0], c[2]);
      }
    }
    counts.paneCount += static_cast<int32_t>(structure.panes.size());
    writer.EndSection(SectionKind::Panes);
  }
}

}  // namespace varlok
