#include "pipeline/structure_output.h"

#include "lattice/lattice.h"
#include "numbers/point_texts.h"
#include "pipeline/lattice_pass.h"
#include "writers/raw_writer.h"
#include "writers/scene_writer.h"

namespace varlok {

GridExtent WriteStructure(const StructureParams& params, ShapeStorage& shape, float degToRad,
                          LineChannel& channel, ElementCounts& counts, const ShapeReady& shapeReady) {
  SceneWriter scene(channel, params);
  RawWriter raw(channel, params);
  if (params.fileKind == FileKind::Scene) {
    scene.WriteSceneHeader();
  } else {
    raw.WriteRawHeader();
  }
  const GridExtent extent = BuildShape(params, shape, degToRad);
  if (shapeReady) shapeReady(extent);
  // Every node point is named by up to a dozen lines: the writers lay out each
  // point's coordinates once and copy them after.
  PointTexts texts(shape.grid->Rings(extent.ringCount));
  scene.UsePointTexts(&texts);
  raw.UsePointTexts(&texts);
  PaneSink& panes = params.fileKind == FileKind::Scene ? static_cast<PaneSink&>(scene) : raw;
  WriteLattice(params, extent.ringCount, *shape.grid, LatticeSinks{scene, panes}, counts);
  return extent;
}

}  // namespace varlok
