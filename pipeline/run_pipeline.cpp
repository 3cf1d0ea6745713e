#include "pipeline/run_pipeline.h"

#include <memory>
#include <optional>
#include <vector>

#include "analysis/board_plan.h"
#include "analysis/cut_list.h"
#include "base/fatal_error.h"
#include "base/name_text.h"
#include "files/file_name.h"
#include "files/output_file.h"
#include "pipeline/cut_list_measure.h"
#include "pipeline/mesh_output.h"
#include "pipeline/pipeline_sites.h"
#include "pipeline/run_failure.h"
#include "pipeline/structure_output.h"
#include "pipeline/structure_pass.h"
#include "shape/node_grid.h"
#include "structure/structure_storage.h"
#include "writers/assembly_sheet.h"
#include "writers/cut_list_forms.h"
#include "writers/declared_name.h"
#include "writers/framing_scene.h"
#include "writers/structure_box.h"
#include "writers/workbook.h"

namespace varlok {
namespace {

OutputPlace FilePlace(const RunRequest& request) {
  if (request.toStandardOutput) return OutputPlace::StandardOutput;
  return request.namesAsGiven ? OutputPlace::NameAsGiven : OutputPlace::CheckedName;
}

// A file beside the structure's (the scene, the sheet): named as given beside
// an --output name, by the dialogue's rules from NAME otherwise, and so also
// when the structure's file is standard output.
OutputPlace BesidePlace(const RunRequest& request) {
  return request.namesAsGiven && !request.toStandardOutput ? OutputPlace::NameAsGiven
                                                           : OutputPlace::CheckedName;
}

// The cut list in the form asked for, printed once the files are in place.
class CutListLines final : public ReportLines {
 public:
  CutListLines(const CutList& list, CutListForm form, const CutListUnits& units)
      : list_(list), form_(form), units_(units) {}
  void WriteTo(LineChannel& channel) const override {
    switch (form_) {
      case CutListForm::Text: WriteCutListText(channel, list_, units_); break;
      case CutListForm::Csv: WriteCutListCsv(channel, list_, units_); break;
      case CutListForm::Json: WriteCutListJson(channel, list_, units_); break;
      case CutListForm::Svg:
      case CutListForm::Html: break;  // the sheet or the workbook, a file of its own
    }
  }

 private:
  const CutList& list_;
  CutListForm form_;
  const CutListUnits& units_;
};

// The boards the list's struts are cut from, before the file is replaced: a
// strut longer than the stock fails the run and leaves the old file.
void PlanCutBoards(CutList& list, const CutListUnits& units, double stock, double kerf) {
  // Each strut is cut at its cut length: centre to centre less the hub offset at each end.
  std::vector<BoardCut> cuts;
  const std::vector<CutList::LengthGroup>& lengths = list.Lengths();
  for (std::size_t g = 0; g < lengths.size(); ++g)
    cuts.push_back({static_cast<int>(g), units.CutLength(lengths[g].length), lengths[g].count});
  if (CutPastStock(cuts, stock)) FatalError(ErrorNumber::StrutPastStock, PipelineSite::StrutPastStock);
  list.KeepBoards(PlanBoards(cuts, stock, kerf));
}

// The files outlive the run's try block: after a failure the closing step
// still ends them (removes an unfinished new one, so the old file stays).
struct RunFiles {
  std::unique_ptr<OutputFile> file;
  std::unique_ptr<OutputFile> scene;
  std::unique_ptr<OutputFile> sheet;
  std::unique_ptr<OutputFile> workbook;
};

int CarryOut(const RequestSource& source, RunReporter& reporter, RunFiles& files) {
  ShapeStorage shape = CreateShapeStorage();
  const StructureStorage structureStorage(LargestStructure());
  ElementCounts counts;
  const float degToRad = ComputeDegToRad();
  const RunRequest request = source();
  const StructureParams& params = request.params;

  reporter.StartWriting();
  reporter.NowWriting(request.outputPath);
  files.file = std::make_unique<OutputFile>(request.outputPath, FilePlace(request));
  std::optional<CutList> cutList;
  if (request.cutList) cutList.emplace();
  if (!request.mesh) WriteStructureHeader(params, *files.file);
  const Structure structure = BuildRunStructure(params, shape, structureStorage, degToRad);
  CutListMeasure measure;  // after the structure and the list: it is joined before they go
  if (cutList) measure.Start(structure, *cutList);
  if (request.mesh) {
    WriteMesh(params, structure, *request.mesh, *files.file, counts);
  } else {
    WriteStructureElements(params, structure, *files.file, counts);
  }
  // A list that could not be measured fails the run before the file is
  // replaced: memory running out for a large list leaves the old file. The
  // list is written after, as its lines are laid out, taking no more.
  measure.Finish();
  if (cutList && request.stock) PlanCutBoards(*cutList, request.cutListUnits, *request.stock, request.kerf);
  files.file->Close();

  if (!request.scenePath.empty()) {
    // Written once the include file is complete: a scene never stands beside a file that failed.
    reporter.NowWriting(request.scenePath);
    files.scene = std::make_unique<OutputFile>(request.scenePath, BesidePlace(request));
    files.scene->Put(FramingSceneText(NamePart(request.scenePath), NamePart(request.outputPath),
                                      DeclaredName(params.baseName),
                                      StructureBox(structure, params.linkRadius, params.nodeRadius)));
    files.scene->Close();
  }

  if (cutList && *request.cutList == CutListForm::Svg) {
    // Streamed as the file is written, from the same list the other forms print.
    reporter.NowWriting(request.sheetPath);
    files.sheet = std::make_unique<OutputFile>(request.sheetPath, BesidePlace(request));
    WriteAssemblySheet(*files.sheet, *cutList, params.baseName, NamePart(request.workbookPath),
                       request.cutListUnits);
    files.sheet->Close();
  }
  if (cutList && *request.cutList == CutListForm::Html) {
    reporter.NowWriting(request.workbookPath);
    files.workbook = std::make_unique<OutputFile>(request.workbookPath, BesidePlace(request));
    WriteWorkbook(*files.workbook, *cutList, params.baseName, request.cutListUnits);
    files.workbook->Close();
  }
  if (cutList && *request.cutList != CutListForm::Svg && *request.cutList != CutListForm::Html) {
    const CutListLines lines(*cutList, *request.cutList, request.cutListUnits);
    return reporter.FinishRun(counts, &lines);
  }
  return reporter.FinishRun(counts, nullptr);
}

}  // namespace

RunRequest DialogueRequest(StructureParams params) {
  RunRequest request;
  request.outputPath = OutputFileName(params);
  request.params = std::move(params);
  return request;
}

int RunPipeline(const RequestSource& source, RunReporter& reporter) {
  RunFiles files;
  try {
    return CarryOut(source, reporter, files);
  } catch (const RunEnded& ended) {
    return EndFailedRun(ended, reporter);
  } catch (...) {
    // Memory taken after the fixed storage (a reply's text, the file buffer,
    // the point texts) can run out too, and the standard library can fail in
    // other ways: the same one path, and the old file stays as it was.
    return EndFailedRun(FailureOfCurrentException(), reporter);
  }
}

}  // namespace varlok
