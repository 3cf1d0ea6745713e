#pragma once
// The scene include file: a header comment, then up to three declared unions
// (links, nodes, panes) whose element lines are written through number pictures.

#include <memory>
#include <string>
#include <string_view>

#include "app/structure_params.h"
#include "output/line_channel.h"
#include "shape/node_grid.h"

namespace varlok {

class PointTexts;

// The declared unions of the file, always written in this order.
enum class SectionKind { Links, Nodes, Panes };

class SceneWriter {
 public:
  // Takes the base name, the height and the element radii; they do not change
  // once the dialogue is over, so their texts are laid out here once.
  SceneWriter(LineChannel& channel, const StructureParams& params);
  ~SceneWriter();
  SceneWriter(const SceneWriter&) = delete;
  SceneWriter& operator=(const SceneWriter&) = delete;

  void WriteSceneHeader();
  void BeginSection(SectionKind kind);
  void EndSection(SectionKind kind);
  void WriteRowBreak();

  void WriteLink(const NodePoint& p, const NodePoint& q);
  void WriteApexLink(const NodePoint& p);
  void WriteNode(const NodePoint& p);
  void WriteApexNode();
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c);
  void WriteCapPane(const NodePoint& p, const NodePoint& q);

  // The coordinate texts of the grid whose points are written, or null; the
  // same lines come out either way.
  void UsePointTexts(PointTexts* texts) { pointTexts_ = texts; }

 private:
  struct Layouts;

  LineChannel& channel_;
  std::string declaredName_;  // the first 8 bytes of the base name, as entered
  std::unique_ptr<const Layouts> layouts_;
  PointTexts* pointTexts_ = nullptr;
};

}  // namespace varlok
