/*
 * Grows a single measure over link ends, nodes and pane corners, each point widened by the radius
 * of its kind.
 */
#include "writers/structure_box.h"

namespace varlok {

std::optional<SceneBox> StructureBox(const Structure& structure, float linkRadius, float nodeRadius) {
  SceneBoxMeasure box;
  for (const StructureLink& link : structure.links) {
    box.Add(structure.Point(link.p), linkRadius);
    box.Add(structure.Point(link.q), linkRadius);
  }
  for (const PointIndex node : structure.nodes) box.Add(structure.Point(node), nodeRadius);
  for (std::size_t pane = 0; pane < structure.panes.size(); ++pane) {
    // Radius 0, as a flat pane reaches no further than its corners.
    for (const PointIndex corner : structure.MeasuredCorners(pane)) box.Add(structure.Point(corner), 0);
  }
  return box.Box();
}

}  // namespace varlok
