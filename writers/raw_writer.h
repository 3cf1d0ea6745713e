#pragma once
// The raw triangle file: the whole base name, then one line of nine numbers per pane.

#include <memory>
#include <span>
#include <string>

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "structure/structure.h"
#include "writers/corner_texts.h"

namespace varlok {

class PointTexts;

class RawWriter {
 public:
  // Takes the base name and the height; they do not change once the dialogue
  // is over, so the height's text is laid out here once. Every point is
  // named by its place among points.
  RawWriter(LineChannel& channel, const StructureParams& params, std::span<const NodePoint> points);
  ~RawWriter();
  RawWriter(const RawWriter&) = delete;
  RawWriter& operator=(const RawWriter&) = delete;

  void WriteRawHeader();
  void WriteRawPane(PointIndex a, PointIndex b, PointIndex c);
  // From p to the dome's apex to q.
  void WriteRawCapPane(PointIndex p, PointIndex q);

  // The coordinate texts of the points, or null; the same lines come out either way.
  void UsePointTexts(PointTexts* texts) { corners_.Use(texts); }

 private:
  struct Layouts;

  LineChannel& channel_;
  std::string baseName_;
  std::unique_ptr<const Layouts> layouts_;
  CornerTexts corners_;
};

// Every pane of structure, when its switch is on, in its raw corner order;
// counts adds what is written. The panes are not framed: every line is a pane.
void WriteRawPanes(RawWriter& writer, const Structure& structure, ElementCounts& counts);

}  // namespace varlok
