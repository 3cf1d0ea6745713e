#pragma once
// Where the lattices write their elements. The lattices decide which elements
// there are and from which node points; the file writers decide how each is
// written. Links and nodes go to the frame sink, panes to the pane sink: the
// scene file is both, the raw triangle file only a pane sink.

#include "base/node_point.h"

namespace varlok {

// The declared unions of the scene file, always written in this order.
enum class SectionKind { Links, Nodes, Panes };

class FrameSink {
 public:
  virtual void BeginSection(SectionKind kind) = 0;
  virtual void EndSection(SectionKind kind) = 0;
  virtual void WriteRowBreak() = 0;
  virtual void WriteLink(const NodePoint& p, const NodePoint& q) = 0;
  // From p to the dome's apex (0, height, 0).
  virtual void WriteApexLink(const NodePoint& p) = 0;
  virtual void WriteNode(const NodePoint& p) = 0;
  virtual void WriteApexNode() = 0;

 protected:
  ~FrameSink() = default;
};

class PaneSink {
 public:
  virtual void BeginPanes() = 0;
  virtual void EndPanes() = 0;
  virtual void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) = 0;
  // The second pane of a staggered step, from its step corner a, upper corner b
  // and left upper corner d: each file kind takes them in an order of its own.
  virtual void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) = 0;
  // From p to the dome's apex to q.
  virtual void WriteCapPane(const NodePoint& p, const NodePoint& q) = 0;

 protected:
  ~PaneSink() = default;
};

}  // namespace varlok
