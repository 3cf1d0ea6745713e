#include "output/raw_writer.h"

#include <array>

#include "output/number_picture.h"

namespace varlok {
namespace {

// The pane templates, parsed once for the whole run.
struct RawPictures {
  NumberPicture pane = ParsePicture(
      "###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.##### ###.#####");
  NumberPicture capPane =
      ParsePicture("###.##### ###.##### ###.##### 0 ###.##### 0 ###.##### ###.##### ###.#####");
};

const RawPictures& Pictures() {
  static const RawPictures pictures;
  return pictures;
}

// A file never holds the overflow mark: a too-wide value is written whole without it.
template <std::size_t N>
void WriteLine(LineChannel& channel, const NumberPicture& picture, const std::array<float, N>& values) {
  WritePictureLine(channel, picture, std::span<const float>(values), OverflowMark::Omit);
}

}  // namespace

RawWriter::RawWriter(LineChannel& channel, const StructureParams& params)
    : channel_(channel), baseName_(params.baseName), height_(params.height) {
  Pictures();
}

void RawWriter::WriteRawHeader() {
  channel_.Put(baseName_);
  channel_.EndLine();
}

void RawWriter::WriteRawPane(const NodePoint& a, const NodePoint& b, const NodePoint& c) {
  WriteLine(channel_, Pictures().pane, std::array{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
}

void RawWriter::WriteRawCapPane(const NodePoint& p, const NodePoint& q) {
  WriteLine(channel_, Pictures().capPane, std::array{p.x, p.y, p.z, height_, q.x, q.y, q.z});
}

}  // namespace varlok
