#include "lattice/staggered_lattice.h"

#include "lattice/dome_apex.h"

namespace varlok {
namespace {

// Odd rings use sectors 2, 4, 6, ...; even rings 1, 3, 5, ...
int32_t StepSector(int32_t ring, int32_t step) { return 2 * (step - 1) + ring % 2 + 1; }

void WriteLinks(const LatticeJob& job) {
  SceneWriter& scene = job.output.scene;
  const int32_t steps = StaggeredStepCount(job.H());
  scene.BeginSection(SectionKind::Links);
  // Bounded by V for domes and columns alike: a column's top ring has no links.
  for (int32_t r = 1; r <= job.V() - 1; ++r) {
    const RingPoints low = job.Ring(r);
    const RingPoints up = job.Ring(r + 1);
    for (int32_t t = 1; t <= steps; ++t) {
      const StaggeredStep step = StaggeredStepOf(r, t, job.H());
      scene.WriteLink(low[step.a], up[step.b]);
      scene.WriteLink(up[step.b], low[step.c]);
      job.counts.linkCount += 2;
    }
    scene.WriteRowBreak();
  }
  if (job.isDome()) WriteStaggeredApexLinks(job);
  scene.EndSection(SectionKind::Links);
}

void WriteNodes(const LatticeJob& job) {
  SceneWriter& scene = job.output.scene;
  const int32_t steps = StaggeredStepCount(job.H());
  scene.BeginSection(SectionKind::Nodes);
  // Bounded by V, not the ring count: a column's top ring has no nodes.
  for (int32_t r = 1; r <= job.V(); ++r) {
    const RingPoints ring = job.Ring(r);
    for (int32_t t = 1; t <= steps; ++t) {
      int32_t a = StepSector(r, t);
      if (a == job.H() + 1) a = 1;
      scene.WriteNode(ring[a]);
      ++job.counts.nodeCount;
    }
  }
  if (job.isDome()) WriteApexNodeElement(job);
  scene.EndSection(SectionKind::Nodes);
}

void WritePanes(const LatticeJob& job) {
  const bool toScene = job.panesToScene();
  const int32_t steps = StaggeredStepCount(job.H());
  if (toScene) job.output.scene.BeginSection(SectionKind::Panes);
  for (int32_t r = 1; r <= job.ringCount - 1; ++r) {
    const RingPoints low = job.Ring(r);
    const RingPoints up = job.Ring(r + 1);
    for (int32_t t = 1; t <= steps; ++t) {
      const StaggeredStep step = StaggeredStepOf(r, t, job.H());
      const NodePoint& lowA = low[step.a];
      const NodePoint& upB = up[step.b];
      const NodePoint& lowC = low[step.c];
      const NodePoint& upD = up[step.d];
      // The second pane's corners go in a different order in each file kind.
      if (toScene) {
        job.output.scene.WritePane(lowA, upB, lowC);
        job.output.scene.WritePane(upD, lowA, upB);
      } else {
        job.output.raw.WriteRawPane(lowA, upB, lowC);
        job.output.raw.WriteRawPane(upD, upB, lowA);
      }
      job.counts.paneCount += 2;
    }
  }
  if (job.isDome()) WriteCapPanes(job);
  if (toScene) job.output.scene.EndSection(SectionKind::Panes);
}

}  // namespace

int32_t StaggeredStepCount(int32_t horizontalSections) { return (horizontalSections + 1) / 2; }

StaggeredStep StaggeredStepOf(int32_t ring, int32_t step, int32_t horizontalSections) {
  const int32_t h = horizontalSections;
  StaggeredStep sectors{};
  sectors.a = StepSector(ring, step);
  if (sectors.a == h) {
    sectors.b = 1;
  } else if (sectors.a == h + 1) {
    // Odd H: the last step of an odd ring wraps round to sector 1.
    sectors.a = 1;
    sectors.b = 2;
  } else {
    sectors.b = sectors.a + 1;
  }
  sectors.c = sectors.b == h ? 1 : sectors.b + 1;
  sectors.d = sectors.a == 1 ? h : sectors.a - 1;
  return sectors;
}

void WriteStaggeredLattice(const LatticeJob& job) {
  if (job.linksOn()) WriteLinks(job);
  if (job.nodesOn()) WriteNodes(job);
  if (job.panesOn()) WritePanes(job);
}

}  // namespace varlok
