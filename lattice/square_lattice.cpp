/*
 * Writes the square lattice in a fixed order, links, then nodes, then panes, each behind its own
 * switch. Each pass goes through the job's grid ring by ring, with sectors numbered from 1, and
 * raises the shared counts beside its writes. For a dome the apex elements follow the last ring,
 * before the section is ended.
 */
#include "lattice/square_lattice.h"

#include "lattice/dome_apex.h"

namespace varlok {
namespace {

void WriteLinks(const LatticeJob& job) {
  SceneWriter& scene = job.output.scene;
  scene.BeginSection(SectionKind::Links);
  // Stops one ring short because each link reaches up to ring r + 1: a column with V = 3 has 4
  // rings and 3 rows of these links.
  for (int32_t r = 1; r <= job.ringCount - 1; ++r) {
    const RingPoints low = job.Ring(r);
    const RingPoints up = job.Ring(r + 1);
    for (int32_t s = 1; s <= job.H(); ++s) {
      scene.WriteLink(low[s], up[s]);
      ++job.counts.linkCount;
    }
  }
  for (int32_t r = 1; r <= job.ringCount; ++r) {
    const RingPoints ring = job.Ring(r);
    // Ends at H - 1 because s + 1 does not wrap.
    for (int32_t s = 1; s <= job.H() - 1; ++s) {
      scene.WriteLink(ring[s], ring[s + 1]);
      ++job.counts.linkCount;
    }
  }
  // Each ring is closed by its own link from the last sector back to the first.
  for (int32_t r = 1; r <= job.ringCount; ++r) {
    scene.WriteLink(job.P(r, job.H()), job.P(r, 1));
    ++job.counts.linkCount;
  }
  if (job.isDome()) WriteSquareApexLinks(job);
  scene.EndSection(SectionKind::Links);
}

void WriteNodes(const LatticeJob& job) {
  SceneWriter& scene = job.output.scene;
  scene.BeginSection(SectionKind::Nodes);
  // Bounded by V, not the ring count: a column's top ring has no nodes.
  for (int32_t r = 1; r <= job.V(); ++r) {
    const RingPoints ring = job.Ring(r);
    for (int32_t s = 1; s <= job.H(); ++s) {
      scene.WriteNode(ring[s]);
      ++job.counts.nodeCount;
    }
  }
  if (job.isDome()) WriteApexNodeElement(job);
  scene.EndSection(SectionKind::Nodes);
}

void WritePanes(const LatticeJob& job) {
  // Raw output gets no section markers, so the begin and the end both depend on this flag.
  const bool toScene = job.panesToScene();
  if (toScene) job.output.scene.BeginSection(SectionKind::Panes);
  for (int32_t r = 1; r <= job.ringCount - 1; ++r) {
    const RingPoints lowRing = job.Ring(r);
    const RingPoints upRing = job.Ring(r + 1);
    for (int32_t s = 1; s <= job.H(); ++s) {
      const int32_t n = job.Next(s);
      const NodePoint& low = lowRing[s];
      const NodePoint& up = upRing[s];
      const NodePoint& upNext = upRing[n];
      const NodePoint& lowNext = lowRing[n];
      if (toScene) {
        // The two panes share the diagonal from low to upNext. With H = 6, sector 6 has n = 1, so
        // its cell closes the ring.
        job.output.scene.WritePane(low, up, upNext);
        job.output.scene.WritePane(low, upNext, lowNext);
      } else {
        job.output.raw.WriteRawPane(low, up, upNext);
        job.output.raw.WriteRawPane(low, upNext, lowNext);
      }
      job.counts.paneCount += 2;
    }
  }
  if (job.isDome()) WriteCapPanes(job);
  if (toScene) job.output.scene.EndSection(SectionKind::Panes);
}

}  // namespace

void WriteSquareLattice(const LatticeJob& job) {
  if (job.linksOn()) WriteLinks(job);
  if (job.nodesOn()) WriteNodes(job);
  if (job.panesOn()) WritePanes(job);
}

}  // namespace varlok
