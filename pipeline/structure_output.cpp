#include "pipeline/structure_output.h"

#include "numbers/point_texts.h"
#include "writers/raw_writer.h"
#include "writers/scene_writer.h"

namespace varlok {

void WriteStructureHeader(const StructureParams& params, LineChannel& channel) {
  if (params.fileKind == FileKind::Scene) {
    SceneWriter(channel, params, {}).WriteSceneHeader();
  } else {
    RawWriter(channel, params, {}).WriteRawHeader();
  }
}

void WriteStructureElements(const StructureParams& params, const Structure& structure, LineChannel& channel,
                            ElementCounts& counts) {
  // Every point is named by up to a dozen lines: the writers lay out each
  // point's coordinates once and copy them after.
  PointTexts texts(structure.points);
  if (params.fileKind == FileKind::Scene) {
    SceneWriter scene(channel, params, structure.points);
    scene.UsePointTexts(&texts);
    WriteSceneSections(scene, structure, counts);
  } else {
    RawWriter raw(channel, params, structure.points);
    raw.UsePointTexts(&texts);
    WriteRawPanes(raw, structure, counts);
  }
}

}  // namespace varlok
