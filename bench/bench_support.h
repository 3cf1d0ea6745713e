#pragma once
// What the benchmarks share: the largest structure's parameters and node grid,
// the node points in the order the lattice visits them, and a channel that
// throws its lines away.

#include <string_view>
#include <vector>

#include "base/line_channel.h"
#include "base/structure_params.h"
#include "shape/node_grid.h"

namespace varlok::bench {

// The dome of the largest run: V = 200, H = 200, default radii and height,
// links, nodes and panes, square(ish) lattice, base name Big.
StructureParams LargestDomeParams();

// The node grid of the largest dome, computed once.
struct LargestDome {
  StructureParams params;
  int32_t ringCount;
  ShapeStorage shape;
};
const LargestDome& TheLargestDome();

// Every node point of the largest dome, ring by ring.
const std::vector<NodePoint>& LargestDomePoints();

// Receives lines as the output file does, laid out in the room of its buffer,
// and throws the buffer's text away instead of writing it.
class NullChannel final : public LineChannel {
 public:
  NullChannel() { SetRoom(buffer_, buffer_ + sizeof buffer_); }
  void Put(std::string_view text) override { bytes_ += static_cast<long>(text.size()); }
  void EndLine() override { bytes_ += 2; }
  // Everything received so far.
  long bytes() const { return bytes_ + (roomNext() - buffer_); }

 protected:
  char* MakeRoom(std::size_t size) override {
    if (size > sizeof buffer_) return nullptr;
    bytes_ += roomNext() - buffer_;
    SetRoom(buffer_, buffer_ + sizeof buffer_);
    return buffer_;
  }

 private:
  long bytes_ = 0;
  char buffer_[64 * 1024];
};

}  // namespace varlok::bench
