/*
 * Implements the frame and pane interfaces with empty bodies, so a walk that takes both sinks can
 * be given a real one for the sections wanted and one of these for the rest. Neither class holds
 * state, so one object can serve several walks.
 */
#pragma once
// Sinks that take the elements of the sections a walk does not want.

#include "base/lattice_sink.h"

namespace varlok {

class NullFrameSink final : public FrameSink {
 public:
  void BeginSection(SectionKind) override {}
  void EndSection(SectionKind) override {}
  void WriteRowBreak() override {}
  void WriteLink(const NodePoint&, const NodePoint&) override {}
  void WriteApexLink(const NodePoint&) override {}
  void WriteNode(const NodePoint&) override {}
  void WriteApexNode() override {}
};

class NullPaneSink final : public PaneSink {
 public:
  void BeginPanes() override {}
  void EndPanes() override {}
  void WritePane(const NodePoint&, const NodePoint&, const NodePoint&) override {}
  void WriteStaggeredSecondPane(const NodePoint&, const NodePoint&, const NodePoint&) override {}
  void WriteCapPane(const NodePoint&, const NodePoint&) override {}
};

}  // namespace varlok
