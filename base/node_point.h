#pragma once
// A node point of the structure, as the shape stores it and the writers name it.

namespace varlok {

struct NodePoint {
  float x;
  float y;
  float z;
};

}  // namespace varlok
