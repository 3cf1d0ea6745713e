#pragma once
// Sinks that measure the box holding the elements: each node a sphere of the
// node radius, each link's ends spheres of the link radius (a cylinder lies
// within the box of its end spheres), each pane its corners.

#include "base/lattice_sink.h"
#include "writers/framing_scene.h"

namespace varlok {

class BoxFrameSink final : public FrameSink {
 public:
  BoxFrameSink(SceneBoxMeasure& box, float height, float linkRadius, float nodeRadius)
      : box_(box), apex_{0, height, 0}, linkRadius_(linkRadius), nodeRadius_(nodeRadius) {}
  void BeginSection(SectionKind) override {}
  void EndSection(SectionKind) override {}
  void WriteRowBreak() override {}
  void WriteLink(const NodePoint& p, const NodePoint& q) override {
    box_.Add(p, linkRadius_);
    box_.Add(q, linkRadius_);
  }
  void WriteApexLink(const NodePoint& p) override { WriteLink(p, apex_); }
  void WriteNode(const NodePoint& p) override { box_.Add(p, nodeRadius_); }
  void WriteApexNode() override { box_.Add(apex_, nodeRadius_); }

 private:
  SceneBoxMeasure& box_;
  NodePoint apex_;
  float linkRadius_;
  float nodeRadius_;
};

class BoxPaneSink final : public PaneSink {
 public:
  BoxPaneSink(SceneBoxMeasure& box, float height) : box_(box), apex_{0, height, 0} {}
  void BeginPanes() override {}
  void EndPanes() override {}
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) override {
    for (const NodePoint* p : {&a, &b, &c}) box_.Add(*p, 0);
  }
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) override {
    WritePane(a, b, d);
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) override { WritePane(p, apex_, q); }

 private:
  SceneBoxMeasure& box_;
  NodePoint apex_;
};

}  // namespace varlok
