#pragma once
// The scene include file: a header comment, then up to three declared unions
// (links, nodes, panes) whose element lines are written through number pictures.

#include <string>
#include <string_view>

#include "app/structure_params.h"
#include "output/line_channel.h"
#include "shape/node_grid.h"

namespace varlok {

// The declared unions of the file, always written in this order.
enum class SectionKind { Links, Nodes, Panes };

class SceneWriter {
 public:
  // Takes the base name, the height and the element radii; they do not change
  // once the dialogue is over.
  SceneWriter(LineChannel& channel, const StructureParams& params);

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

 private:
  LineChannel& channel_;
  std::string declaredName_;  // the first 8 bytes of the base name, as entered
  float height_;
  float linkRadius_;
  float nodeRadius_;
};

}  // namespace varlok
