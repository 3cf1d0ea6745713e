/*
 * Writes the include file's lines through layouts prepared in the constructor, which already hold
 * the height and radii. The caller writes the header first, then frames each group of elements
 * with BeginSection and EndSection of the same kind; BeginPanes and EndPanes do this for panes. An
 * element call fetches its corners from corners_, and the layout puts them into the channel.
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

// The openers differ by a space and panes close without an empty line, so the frames are spelled
// out per kind.
SectionFrame FrameOf(SectionKind kind) {
  switch (kind) {
    case SectionKind::Links: return {"Links=", "union{", true};
    case SectionKind::Nodes: return {"Nodes=", "union {", true};
    case SectionKind::Panes: return {"Panes=", "union {", false};
  }
  // Reached only by a value outside the enumerators, which is framed as panes.
  return {"Panes=", "union {", false};
}

}  // namespace

// The element templates, laid out once for the run with the height and the
// radii in their places; the rest of each line is the corners' coordinates.
struct SceneWriter::Layouts {
  // FixedValue's index counts the number pictures of a template from 0 and skips literal zeros: in
  // link, 0 to 5 are the two ends' coordinates and 6 is the radius; in apexLink, 3 is the height
  // and 4 the radius.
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

SceneWriter::SceneWriter(LineChannel& channel, const StructureParams& params)
    : channel_(channel),
      declaredName_(DeclaredName(params.baseName)),
      layouts_(std::make_unique<const Layouts>(params)) {}

SceneWriter::~SceneWriter() = default;

void SceneWriter::WriteSceneHeader() {
  channel_.Put(kHeaderLine);
  channel_.EndLine();
  // The second EndLine leaves an empty line below the header.
  channel_.EndLine();
}

// For links and the declared name Dome this gives "#declare DomeLinks=" and "union{" on two lines.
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

void SceneWriter::WriteCorner(const LineLayout& layout, const NodePoint& p) {
  const LineCorner corners[] = {corners_.Of(p)};
  layout.WriteCorners(channel_, corners);
}

void SceneWriter::WriteRowBreak() { channel_.EndLine(); }

void SceneWriter::WriteLink(const NodePoint& p, const NodePoint& q) {
  const LineCorner corners[] = {corners_.Of(p), corners_.Of(q)};
  layouts_->link.WriteCorners(channel_, corners);
}

void SceneWriter::WriteApexLink(const NodePoint& p) { WriteCorner(layouts_->apexLink, p); }

void SceneWriter::WriteNode(const NodePoint& p) { WriteCorner(layouts_->node, p); }

// Both numbers are fixed, so there are no corners to pass.
void SceneWriter::WriteApexNode() { layouts_->apexNode.Write(channel_, {}); }

void SceneWriter::WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  WriteCorner(layouts_->paneFirst, a);
  WriteCorner(layouts_->paneMiddle, b);
  WriteCorner(layouts_->paneLast, c);
}

// The apex goes between p and q, on a line that needs no corner.
void SceneWriter::WriteCapPane(const NodePoint& p, const NodePoint& q) {
  WriteCorner(layouts_->paneFirst, p);
  layouts_->capApex.Write(channel_, {});
  WriteCorner(layouts_->paneLast, q);
}

}  // namespace varlok
