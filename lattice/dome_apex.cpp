#include "lattice/dome_apex.h"

namespace varlok {

void WriteSquareApexLinks(const LatticeJob& job) {
  const RingPoints top = job.Ring(job.V());
  for (int32_t s = 1; s <= job.H(); ++s) {
    job.output.scene.WriteApexLink(top[s]);
    ++job.counts.linkCount;
  }
}

void WriteStaggeredApexLinks(const LatticeJob& job) {
  const RingPoints top = job.Ring(job.V());
  for (int32_t s = 1; s <= job.H(); s += 2) {
    job.output.scene.WriteApexLink(top[s]);
    ++job.counts.linkCount;
  }
}

void WriteApexNodeElement(const LatticeJob& job) {
  job.output.scene.WriteApexNode();
  ++job.counts.nodeCount;
}

void WriteCapPanes(const LatticeJob& job) {
  const RingPoints top = job.Ring(job.V());
  for (int32_t s = 1; s <= job.H(); ++s) {
    const NodePoint& p = top[s];
    const NodePoint& q = top[job.Next(s)];
    if (job.panesToScene()) {
      job.output.scene.WriteCapPane(p, q);
    } else {
      job.output.raw.WriteRawCapPane(p, q);
    }
    ++job.counts.paneCount;
  }
}

}  // namespace varlok
