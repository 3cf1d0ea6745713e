#pragma once
// The scene include file: a header comment, then up to three declared unions
// (links, nodes, panes) whose element lines are written through number pictures.

#include <memory>
#include <span>
#include <string>

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "structure/structure.h"
#include "writers/corner_texts.h"

namespace varlok {

class PointTexts;

// The declared unions of the scene file, always written in this order.
enum class SectionKind { Links, Nodes, Panes };

class SceneWriter {
 public:
  // Takes the base name, the height and the element radii; they do not change
  // once the dialogue is over, so their texts are laid out here once. Every
  // point is named by its place among points.
  SceneWriter(LineChannel& channel, const StructureParams& params, std::span<const NodePoint> points);
  ~SceneWriter();
  SceneWriter(const SceneWriter&) = delete;
  SceneWriter& operator=(const SceneWriter&) = delete;

  void WriteSceneHeader();

  void BeginSection(SectionKind kind);
  void EndSection(SectionKind kind);
  void WriteRowBreak();
  void WriteLink(PointIndex p, PointIndex q);
  // From p to the dome's apex (0, height, 0).
  void WriteApexLink(PointIndex p);
  void WriteNode(PointIndex p);
  void WriteApexNode();
  void WritePane(PointIndex a, PointIndex b, PointIndex c);
  // From p to the dome's apex to q.
  void WriteCapPane(PointIndex p, PointIndex q);

  // The coordinate texts of the points, or null; the same lines come out either way.
  void UsePointTexts(PointTexts* texts) { corners_.Use(texts); }

 private:
  struct Layouts;

  void WriteCorner(const LineLayout& layout, PointIndex p);

  LineChannel& channel_;
  std::string declaredName_;  // from the base name's first 8 bytes, made an identifier
  std::unique_ptr<const Layouts> layouts_;
  CornerTexts corners_;
};

// The sections of structure whose switches are on, in order, each element
// through its writer operation; counts adds what is written.
void WriteSceneSections(SceneWriter& writer, const Structure& structure, ElementCounts& counts);

}  // namespace varlok
