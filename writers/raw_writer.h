#pragma once
// The raw triangle file: the whole base name, then one line of nine numbers per pane.

#include <memory>
#include <string>

#include "base/lattice_sink.h"
#include "base/line_channel.h"
#include "base/structure_params.h"
#include "writers/corner_texts.h"

namespace varlok {

class PointTexts;

class RawWriter final : public PaneSink {
 public:
  // Takes the base name and the height; they do not change once the dialogue
  // is over, so the height's text is laid out here once.
  RawWriter(LineChannel& channel, const StructureParams& params);
  ~RawWriter();
  RawWriter(const RawWriter&) = delete;
  RawWriter& operator=(const RawWriter&) = delete;

  void WriteRawHeader();

  // The panes are not framed: every line is a pane.
  void BeginPanes() override {}
  void EndPanes() override {}
  void WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) override;
  void WriteStaggeredSecondPane(const NodePoint& a, const NodePoint& b, const NodePoint& d) override {
    WritePane(d, b, a);
  }
  void WriteCapPane(const NodePoint& p, const NodePoint& q) override;

  // The coordinate texts of the points written, or null; the same lines come out either way.
  void UsePointTexts(PointTexts* texts) { corners_.Use(texts); }

 private:
  struct Layouts;

  LineChannel& channel_;
  std::string baseName_;
  std::unique_ptr<const Layouts> layouts_;
  CornerTexts corners_;
};

}  // namespace varlok
