#pragma once
// The raw triangle file: the whole base name, then one line of nine numbers per pane.

#include <memory>
#include <string>

#include "app/structure_params.h"
#include "output/line_channel.h"
#include "shape/node_grid.h"

namespace varlok {

class PointTexts;

class RawWriter {
 public:
  // Takes the base name and the height; they do not change once the dialogue
  // is over, so the height's text is laid out here once.
  RawWriter(LineChannel& channel, const StructureParams& params);
  ~RawWriter();
  RawWriter(const RawWriter&) = delete;
  RawWriter& operator=(const RawWriter&) = delete;

  void WriteRawHeader();
  void WriteRawPane(const NodePoint& a, const NodePoint& b, const NodePoint& c);
  void WriteRawCapPane(const NodePoint& p, const NodePoint& q);

  // The coordinate texts of the grid whose points are written, or null; the
  // same lines come out either way.
  void UsePointTexts(PointTexts* texts) { pointTexts_ = texts; }

 private:
  struct Layouts;

  LineChannel& channel_;
  std::string baseName_;
  std::unique_ptr<const Layouts> layouts_;
  PointTexts* pointTexts_ = nullptr;
};

}  // namespace varlok
