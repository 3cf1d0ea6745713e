#pragma once
// Sinks that pass every element on to the file's writers and measure it into
// a cut list, so that the list holds exactly what the file holds.

#include "base/lattice_sink.h"
#include "writers/cut_list.h"

namespace varlok {

class MeasuringFrameSink final : public FrameSink {
 public:
  MeasuringFrameSink(FrameSink& file, CutList& list, float height)
      : file_(file), list_(list), apex_{0, height, 0} {}
  void BeginSection(SectionKind kind) override { file_.BeginSection(kind); }
  void EndSection(SectionKind kind) override { file_.EndSection(kind); }
  void WriteRowBreak() override { file_.WriteRowBreak(); }
  void WriteLink(const NodePoint& p, const NodePoint& q) override {
    file_.WriteLink(p, q);
    list_.AddLink(p, q);
  }
  void WriteApexLink(const NodePoint& p) override {
    file_.WriteApexLink(p);
    list_.AddLink(p, apex_);
  }
  void WriteNode(const NodePoint& p) override {
    file_.WriteNode(p);
    list_.AddNode(p);
  }
  void WriteApexNode() override {
    file_.WriteApexNode();
    list_.AddNode(apex_);
  }

 private:
  FrameSink& file_;
  CutList& list_;
  NodePoint apex_;
};

class MeasuringPaneSink final : public PaneSink {
 public:
  // latticeKind: what a lattice pane is, the half of a quadrilateral cell or a triangle.
  MeasuringPaneSink(PaneSink& file, CutList& list, float height, PaneKind latticeKind)
      : file_(file), list_(list), apex_{0, height, 0}, latticeKind_(latticeKind) {}
  void BeginPanes() override { file_.BeginPanes(); }
  void EndPanes() override { file_.EndPanes(); }
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) override {
    file_.WritePane(a, b, c);
    list_.AddPane(latticeKind_, a, b, c);
  }
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) override {
    file_.WriteStaggeredSecondPane(a, b, d);
    list_.AddPane(latticeKind_, a, b, d);
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) override {
    file_.WriteCapPane(p, q);
    list_.AddPane(PaneKind::Triangle, p, apex_, q);
  }

 private:
  PaneSink& file_;
  CutList& list_;
  NodePoint apex_;
  PaneKind latticeKind_;
};

}  // namespace varlok
