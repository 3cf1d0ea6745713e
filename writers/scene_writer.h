#pragma once
// The scene include file: a header comment, then up to three declared unions
// (links, nodes, panes) whose element lines are written through number pictures.

#include <memory>
#include <string>

#include "base/lattice_sink.h"
#include "base/line_channel.h"
#include "base/structure_params.h"
#include "writers/corner_texts.h"

namespace varlok {

class PointTexts;

class SceneWriter final : public FrameSink, public PaneSink {
 public:
  // Takes the base name, the height and the element radii; they do not change
  // once the dialogue is over, so their texts are laid out here once.
  SceneWriter(LineChannel& channel, const StructureParams& params);
  ~SceneWriter();
  SceneWriter(const SceneWriter&) = delete;
  SceneWriter& operator=(const SceneWriter&) = delete;

  void WriteSceneHeader();

  void BeginSection(SectionKind kind) override;
  void EndSection(SectionKind kind) override;
  void WriteRowBreak() override;
  void WriteLink(const NodePoint& p, const NodePoint& q) override;
  void WriteApexLink(const NodePoint& p) override;
  void WriteNode(const NodePoint& p) override;
  void WriteApexNode() override;

  void BeginPanes() override { BeginSection(SectionKind::Panes); }
  void EndPanes() override { EndSection(SectionKind::Panes); }
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) override;
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) override {
    WritePane(d, a, b);
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) override;

  // The coordinate texts of the points written, or null; the same lines come out either way.
  void UsePointTexts(PointTexts* texts) { corners_.Use(texts); }

 private:
  struct Layouts;

  void WriteCorner(const LineLayout& layout, const NodePoint& p);

  LineChannel& channel_;
  std::string declaredName_;  // from the base name's first 8 bytes, made an identifier
  std::unique_ptr<const Layouts> layouts_;
  CornerTexts corners_;
};

}  // namespace varlok
