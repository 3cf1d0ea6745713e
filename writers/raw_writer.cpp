/*
 * Writes each pane as one line through a layout prepared in the constructor, with corners_
 * supplying the corners. WriteRawHeader must run before the first pane for the name to head the
 * file.
 */
#include "writers/raw_writer.h"

#include <array>

#include "numbers/line_layout.h"

namespace varlok {
// The pane templates, laid out once for the run with the height in its place.
struct RawWriter::Layouts {
  // The height fills picture 3, counted from 0 after p's three; the apex's x and z are literal
  // zeros.
  explicit Layouts(const StructureParams& params)
      : pane("###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.#####",
             kFileMark),
        capPane("###.##### ###.##### ###.##### 0 ###.##### 0 ###.##### ###.##### ###.#####", kFileMark,
                std::array{FixedValue{3, params.height}}) {}

  LineLayout pane;
  LineLayout capPane;
};

RawWriter::RawWriter(LineChannel& channel, const StructureParams& params)
    : channel_(channel), baseName_(params.baseName), layouts_(std::make_unique<const Layouts>(params)) {}

// Defined here, where Layouts is complete, as unique_ptr needs to delete it.
RawWriter::~RawWriter() = default;

void RawWriter::WriteRawHeader() {
  channel_.Put(baseName_);
  channel_.EndLine();
}

void RawWriter::WritePane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  const LineCorner corners[] = {corners_.Of(a), corners_.Of(b), corners_.Of(c)};
  layouts_->pane.WriteCorners(channel_, corners);
}

void RawWriter::WriteCapPane(const NodePoint& p, const NodePoint& q) {
  const LineCorner corners[] = {corners_.Of(p), corners_.Of(q)};
  layouts_->capPane.WriteCorners(channel_, corners);
}

}  // namespace varlok
