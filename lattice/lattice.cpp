#include "lattice/lattice.h"

#include "lattice/lattice_job.h"
#include "lattice/square_lattice.h"
#include "lattice/staggered_lattice.h"
#include "output/field_format.h"

namespace varlok {
namespace {

// Every node point is named by up to a dozen lines: while the lattice is
// written, the writers lay out each point's coordinates once and copy them.
class PointTextsInUse {
 public:
  PointTextsInUse(LatticeOutput& output, PointTexts& texts) : output_(output) {
    output_.scene.UsePointTexts(&texts);
    output_.raw.UsePointTexts(&texts);
  }
  ~PointTextsInUse() {
    output_.scene.UsePointTexts(nullptr);
    output_.raw.UsePointTexts(nullptr);
  }
  PointTextsInUse(const PointTextsInUse&) = delete;
  PointTextsInUse& operator=(const PointTextsInUse&) = delete;

 private:
  LatticeOutput& output_;
};

}  // namespace

void WriteLattice(const StructureParams& params, int32_t ringCount, const NodeGrid& grid,
                  LatticeOutput& output, ElementCounts& counts) {
  PointTexts texts(grid, ringCount, params.horizontalSections);
  const PointTextsInUse inUse(output, texts);
  const LatticeJob job{params, ringCount, grid, output, counts};
  if (params.paneType == Squarish) {
    WriteSquareLattice(job);
  } else {
    WriteStaggeredLattice(job);
  }
}

}  // namespace varlok
