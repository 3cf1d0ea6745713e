/*
 * Writes each pane as one text line, using two line templates and the coordinate texts that
 * corners_ supplies. WriteRawPanes walks the panes in order and switches to the cap template from
 * capPanesFrom on.
 */
#include "writers/raw_writer.h"

#include <array>

#include "numbers/line_layout.h"

namespace varlok {
// The pane templates, laid out once for the run with the height in its place.
struct RawWriter::Layouts {
  // FixedValue's first number counts the number pictures from 0, passing over literal zeros: in
  // capPane 0 to 2 are p, 3 is the height and 4 to 6 are q.
  explicit Layouts(const StructureParams& params)
      : pane("###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.#####",
             kFileMark),
        capPane("###.##### ###.##### ###.##### 0 ###.##### 0 ###.##### ###.##### ###.#####", kFileMark,
                std::array{FixedValue{3, params.height}}) {}

  LineLayout pane;
  LineLayout capPane;
};

RawWriter::RawWriter(LineChannel& channel, const StructureParams& params, std::span<const NodePoint> points)
    : channel_(channel),
      baseName_(params.baseName),
      layouts_(std::make_unique<const Layouts>(params)),
      corners_(points) {}

// Defined here, where Layouts is complete, because unique_ptr needs the full type to delete it.
RawWriter::~RawWriter() = default;

void RawWriter::WriteRawHeader() {
  channel_.Put(baseName_);
  channel_.EndLine();
}

void RawWriter::WriteRawPane(PointIndex a, PointIndex b, PointIndex c) {
  const LineCorner corners[] = {corners_.Of(a), corners_.Of(b), corners_.Of(c)};
  layouts_->pane.WriteCorners(channel_, corners);
}

void RawWriter::WriteRawCapPane(PointIndex p, PointIndex q) {
  const LineCorner corners[] = {corners_.Of(p), corners_.Of(q)};
  layouts_->capPane.WriteCorners(channel_, corners);
}

void WriteRawPanes(RawWriter& writer, const Structure& structure, ElementCounts& counts) {
  if (!structure.sections.panes) return;
  for (std::size_t i = 0; i < structure.panes.size(); ++i) {
    const PaneCorners c = structure.RawCorners(i);
    if (i < structure.capPanesFrom) {
      writer.WriteRawPane(c[0], c[1], c[2]);
    } else {
      // The middle corner c[1] is dropped, since the template itself holds the apex.
      writer.WriteRawCapPane(c[0], c[2]);
    }
  }
  counts.paneCount += static_cast<int32_t>(structure.panes.size());
}

}  // namespace varlok
