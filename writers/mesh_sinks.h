#pragma once
// Sinks that record the elements into a mesh, with the panes' corners in the
// order the include file gives them.

#include "base/lattice_sink.h"
#include "writers/mesh.h"

namespace varlok {

class MeshFrameSink final : public FrameSink {
 public:
  MeshFrameSink(Mesh& mesh, float height) : mesh_(mesh), apex_{0, height, 0} {}
  void BeginSection(SectionKind) override {}
  void EndSection(SectionKind) override {}
  void WriteRowBreak() override {}
  void WriteLink(const NodePoint& p, const NodePoint& q) override { mesh_.AddEdge(p, q); }
  void WriteApexLink(const NodePoint& p) override { mesh_.AddEdge(p, apex_); }
  void WriteNode(const NodePoint& p) override { mesh_.PointIndex(p); }
  void WriteApexNode() override { mesh_.PointIndex(apex_); }

 private:
  Mesh& mesh_;
  NodePoint apex_;
};

class MeshPaneSink final : public PaneSink {
 public:
  MeshPaneSink(Mesh& mesh, float height) : mesh_(mesh), apex_{0, height, 0} {}
  void BeginPanes() override {}
  void EndPanes() override {}
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) override {
    mesh_.AddFace(a, b, c);
  }
  // As the include file takes them.
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) override {
    mesh_.AddFace(d, a, b);
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) override { mesh_.AddFace(p, apex_, q); }

 private:
  Mesh& mesh_;
  NodePoint apex_;
};

}  // namespace varlok
