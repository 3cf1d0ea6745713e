#pragma once
// The raw triangle file: the whole base name, then one line of nine numbers per pane.

#include <string>

#include "app/structure_params.h"
#include "output/line_channel.h"
#include "shape/node_grid.h"

namespace varlok {

class RawWriter {
 public:
  // Takes the base name and the height; they do not change once the dialogue is over.
  RawWriter(LineChannel& channel, const StructureParams& params);

  void WriteRawHeader();
  void WriteRawPane(const NodePoint& a, const NodePoint& b, const NodePoint& c);
  void WriteRawCapPane(const NodePoint& p, const NodePoint& q);

 private:
  LineChannel& channel_;
  std::string baseName_;
  float height_;
};

}  // namespace varlok
