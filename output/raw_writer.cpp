#include "output/raw_writer.h"

#include <array>

#include "output/field_format.h"
#include "output/number_picture.h"

namespace varlok {
namespace {

// A file never holds the overflow mark: a too-wide value is written whole without it.
constexpr OverflowMark kFileMark = OverflowMark::Omit;

LineCorner CornerOf(const NodePoint& p, PointTexts* texts) {
  return {&p, texts != nullptr ? texts->Find(p) : nullptr};
}

}  // namespace

// The pane templates, laid out once for the run with the height in its place.
struct RawWriter::Layouts {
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

RawWriter::~RawWriter() = default;

void RawWriter::WriteRawHeader() {
  channel_.Put(baseName_);
  channel_.EndLine();
}

void RawWriter::WriteRawPane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  const LineCorner corners[] = {CornerOf(a, pointTexts_), CornerOf(b, pointTexts_), CornerOf(c, pointTexts_)};
  layouts_->pane.WriteCorners(channel_, corners);
}

void RawWriter::WriteRawCapPane(const NodePoint& p, const NodePoint& q) {
  const LineCorner corners[] = {CornerOf(p, pointTexts_), CornerOf(q, pointTexts_)};
  layouts_->capPane.WriteCorners(channel_, corners);
}

}  // namespace varlok
