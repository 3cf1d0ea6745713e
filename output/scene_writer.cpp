/*
 * Writes POV-Ray elements as text lines, filling prepared line layouts with point coordinates and
 * sending them to the channel. The height and radii are fixed in the layouts at construction, so
 * an element call passes on only its points, with their ready texts if a PointTexts is set.
 * Callers write the header first, then put the elements of each union between BeginSection and
 * EndSection of the same kind; nothing here checks that order.
 */
#include "output/scene_writer.h"

#include <array>

#include "output/field_format.h"
#include "output/number_picture.h"

namespace varlok {
namespace {

constexpr std::string_view kHeaderLine = "// PovRay Include file created by VARLOK V1.0";
// Counted in bytes, and a shorter name stays whole: "pavilion12" gives "pavilion", so its links
// are declared as "pavilionLinks".
constexpr std::size_t kDeclaredNameLength = 8;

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
  // Reached only by a value outside the enumerators, which is framed like Panes.
  return {"Panes=", "union {", false};
}

// A file never holds the overflow mark: a too-wide value is written whole without it.
constexpr OverflowMark kFileMark = OverflowMark::Omit;

}  // namespace

// The element templates, laid out once for the run with the height and the
// radii in their places; the rest of each line is the corners' coordinates.
struct SceneWriter::Layouts {
  // A FixedValue's index counts the number pictures of its line from 0, and a literal 0 is not
  // counted. In link, two corners take 0 to 5 and the radius 6; in apexLink, one corner takes 0 to
  // 2, the height 3 and the radius 4.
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

namespace {

// Keeps the address of p, so the point must outlive the write that uses the corner.
LineCorner CornerOf(const NodePoint& p, PointTexts* texts) {
  return {&p, texts != nullptr ? texts->Find(p) : nullptr};
}

void WriteCorner(LineChannel& channel, const LineLayout& layout, const NodePoint& p, PointTexts* texts) {
  const LineCorner corners[] = {CornerOf(p, texts)};
  layout.WriteCorners(channel, corners);
}

}  // namespace

SceneWriter::SceneWriter(LineChannel& channel, const StructureParams& params)
    : channel_(channel),
      declaredName_(params.baseName.substr(0, kDeclaredNameLength)),
      layouts_(std::make_unique<const Layouts>(params)) {}

// Defined here because the unique_ptr can delete Layouts only where that type is complete.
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
  if (FrameOf(kind).emptyLineAfter) channel_.EndLine();
}

// Gives an empty line, because each element has already ended its own.
void SceneWriter::WriteRowBreak() { channel_.EndLine(); }

void SceneWriter::WriteLink(const NodePoint& p, const NodePoint& q) {
  const LineCorner corners[] = {CornerOf(p, pointTexts_), CornerOf(q, pointTexts_)};
  layouts_->link.WriteCorners(channel_, corners);
}

void SceneWriter::WriteApexLink(const NodePoint& p) {
  WriteCorner(channel_, layouts_->apexLink, p, pointTexts_);
}

void SceneWriter::WriteNode(const NodePoint& p) { WriteCorner(channel_, layouts_->node, p, pointTexts_); }

// Height and radius fill both pictures, so no corner is passed.
void SceneWriter::WriteApexNode() { layouts_->apexNode.Write(channel_, {}); }

// One triangle spans three lines: the first layout opens the brace and the last closes it, so the
// three calls must stay together and in this order.
void SceneWriter::WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  WriteCorner(channel_, layouts_->paneFirst, a, pointTexts_);
  WriteCorner(channel_, layouts_->paneMiddle, b, pointTexts_);
  WriteCorner(channel_, layouts_->paneLast, c, pointTexts_);
}

// The apex stands between p and q, and its line comes complete from the layout.
void SceneWriter::WriteCapPane(const NodePoint& p, const NodePoint& q) {
  WriteCorner(channel_, layouts_->paneFirst, p, pointTexts_);
  layouts_->capApex.Write(channel_, {});
  WriteCorner(channel_, layouts_->paneLast, q, pointTexts_);
}

}  // namespace varlok
