#include "app/structure_output.h"

#include "lattice/lattice.h"
#include "output/field_format.h"
#include "output/raw_writer.h"
#include "output/scene_writer.h"

namespace varlok {

void WriteStructure(const StructureParams& params, const ShapeStorage& shape, float degToRad,
                    LineChannel& channel, ElementCounts& counts) {
  SceneWriter scene(channel, params);
  RawWriter raw(channel, params);
  if (params.outputKind == 'P') {
    scene.WriteSceneHeader();
  } else {
    raw.WriteRawHeader();
  }
  const ProfileResult profile = BuildRingProfile(params, degToRad, *shape.profile);
  BuildNodeGrid(*shape.profile, profile.ringCount, params.horizontalSections, profile.sectorStep,
                degToRad, *shape.grid);
  // Every node point is named by up to a dozen lines: the writers lay out each
  // point's coordinates once and copy them after.
  PointTexts texts(*shape.grid, profile.ringCount, params.horizontalSections);
  scene.UsePointTexts(&texts);
  raw.UsePointTexts(&texts);
  LatticeOutput output{scene, raw};
  WriteLattice(params, profile.ringCount, *shape.grid, output, counts);
}

}  // namespace varlok
