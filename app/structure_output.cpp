/*
 * Writes one structure to the channel: first the header of the chosen output kind, then the
 * lattice, drawn from a node grid that is itself built from the ring profile. Frame and panes go
 * to separate sinks, which measuring sinks wrap when a cut list is given.
 */
#include "app/structure_output.h"

#include "app/measuring_sinks.h"
#include "lattice/lattice.h"
#include "output/point_texts.h"
#include "output/raw_writer.h"
#include "output/scene_writer.h"

namespace varlok {

void WriteStructure(const StructureParams& params, ShapeStorage& shape, float degToRad, LineChannel& channel,
                    ElementCounts& counts, CutList* cutList) {
  SceneWriter scene(channel, params);
  RawWriter raw(channel, params);
  if (params.outputKind == 'P') {
    scene.WriteSceneHeader();
  } else {
    raw.WriteRawHeader();
  }
  const GridExtent extent = BuildRingProfile(params, degToRad, *shape.profile);
  BuildNodeGrid(*shape.profile, extent.ringCount, params.horizontalSections, extent.sectorStep, degToRad,
                *shape.grid);
  // Every node point is named by up to a dozen lines: the writers lay out each
  // point's coordinates once and copy them after.
  PointTexts texts(shape.grid->Rings(extent.ringCount));
  // Both writers get the address of this local, so it has to live until WriteLattice returns.
  scene.UsePointTexts(&texts);
  raw.UsePointTexts(&texts);
  // Only the panes switch writer; the frame goes to the scene writer for either output kind. The
  // cast gives both branches the common type PaneSink.
  PaneSink& panes = params.outputKind == 'P' ? static_cast<PaneSink&>(scene) : raw;
  if (cutList == nullptr) {
    WriteLattice(params, extent.ringCount, *shape.grid, LatticeSinks{scene, panes}, counts);
    return;
  }
  MeasuringFrameSink measuredFrame(scene, *cutList, params.height);
  MeasuringPaneSink measuredPanes(
      panes, *cutList, params.height,
      params.paneType == Squarish ? PaneKind::QuadrilateralHalf : PaneKind::Triangle);
  WriteLattice(params, extent.ringCount, *shape.grid, LatticeSinks{measuredFrame, measuredPanes}, counts);
}

}  // namespace varlok
