#include "app/option_run.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "app/box_sinks.h"
#include "app/lattice_pass.h"
#include "app/mesh_output.h"
#include "app/run_sequence.h"
#include "app/structure_output.h"
#include "base/fatal_error.h"
#include "base/fatal_sites.h"
#include "base/open_files.h"
#include "base/unfinished_file.h"
#include "output/cut_list.h"
#include "output/declared_name.h"
#include "output/file_name.h"
#include "output/framing_scene.h"
#include "output/mesh.h"
#include "output/obj_writer.h"
#include "output/off_writer.h"
#include "output/output_file.h"
#include "output/ply_writer.h"
#include "output/stl_writer.h"
#include "shape/node_grid.h"

namespace varlok {
namespace {

// Lines ended as the platform ends them, for standard output.
class TextLines final : public LineChannel {
 public:
  void Put(std::string_view text) override { text_ += text; }
  void EndLine() override { text_ += '\n'; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Whether all of text reached the stream.
bool WriteOut(std::FILE* stream, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

// "varlok: NAME.INC: Disk full" for a failure of the file, "varlok: Out of
// memory" for one of the run.
void ReportFailure(const RunEnded& ended, const std::string& path) {
  std::string line = "varlok: ";
  if (ended.site().segment == Segment::Output) line += path + ": ";
  line += ErrorMessage(ended.number());
  line += '\n';
  WriteOut(stderr, line);
}

int EndFailedRun(const RunEnded& ended, const std::string& path) {
  ReportFailure(ended, path);
  // Closing can fail too: each such failure is reported, and closing goes on.
  for (;;) {
    try {
      CloseOpenFilesAfterFailure();
      break;
    } catch (const RunEnded& closing) {
      ReportFailure(closing, path);
    }
  }
  RemoveUnfinishedFile();
  return kExitRunFailed;
}

std::string MeshText(OptionRunRequest::MeshFormat format, const Mesh& mesh, const std::string& name) {
  switch (format) {
    case OptionRunRequest::Obj: return ObjText(mesh, name);
    case OptionRunRequest::Off: return OffText(mesh);
    case OptionRunRequest::Ply: return PlyText(mesh, name);
    case OptionRunRequest::Stl: return StlText(mesh, name);
    case OptionRunRequest::StlBinary: return StlBytes(mesh, name);
    case OptionRunRequest::NoMesh: break;
  }
  return {};
}

// The box that holds the elements: the lattice of the grid just written walked
// once more, measured.
std::optional<SceneBox> MeasureBox(const StructureParams& params, const GridExtent& extent,
                                   const NodeGrid& grid) {
  SceneBoxMeasure box;
  BoxFrameSink frame(box, params.height, params.linkRadius, params.nodeRadius);
  BoxPaneSink panes(box, params.height);
  ElementCounts counts;
  WriteLatticeTo(params, extent, grid, LatticeSinks{frame, panes}, counts, nullptr);
  return box.Box();
}

}  // namespace

int RunWithOptions(const OptionRunRequest& request) {
  // Outlive the try block, so that a failure can still end the file.
  std::unique_ptr<OutputFile> file;
  std::unique_ptr<OutputFile> scene;
  const std::string* failingPath = &request.outputPath;
  try {
    ShapeStorage shape = CreateShapeStorage();
    ElementCounts counts;
    const float degToRad = ComputeDegToRad();
    file = std::make_unique<OutputFile>(request.outputPath);
    std::optional<CutList> cutList;
    if (request.cutList != OptionRunRequest::NoCutList) cutList.emplace();
    CutList* const list = cutList ? &*cutList : nullptr;
    GridExtent extent{};  // of the include file's grid: a scene comes with no mesh
    if (request.mesh == OptionRunRequest::NoMesh) {
      extent = WriteStructure(request.params, shape, degToRad, *file, counts, list);
    } else {
      Mesh mesh;
      RecordMesh(request.params, shape, degToRad, mesh, counts, list);
      file->Put(MeshText(request.mesh, mesh, request.params.baseName));
    }
    file->Close();
    if (!request.scenePath.empty()) {
      // Written once the include file is complete: a scene never stands beside a file that failed.
      failingPath = &request.scenePath;
      scene = std::make_unique<OutputFile>(request.scenePath);
      scene->Put(FramingSceneText(NamePart(request.scenePath), NamePart(request.outputPath),
                                  DeclaredName(request.params.baseName),
                                  MeasureBox(request.params, extent, *shape.grid)));
      scene->Close();
    }
    std::string out;
    if (!request.quiet) {
      TextLines summary;
      WriteSummaryLine(summary, counts);
      out = summary.text();
    }
    if (cutList) out += request.cutList == OptionRunRequest::CutListCsv ? cutList->Csv() : cutList->Text();
    if (!out.empty()) {
      // A script reading the summary must not take a lost line for a complete run.
      if (!WriteOut(stdout, out)) {
        WriteOut(stderr, "varlok: standard output: the summary could not be written\n");
        return kExitRunFailed;
      }
    }
    return 0;
  } catch (const RunEnded& ended) {
    return EndFailedRun(ended, *failingPath);
  } catch (const std::bad_alloc&) {
    return EndFailedRun(RunEnded(ErrorNumber::OutOfMemory, AppSite::RunMemory), *failingPath);
  }
}

int RunCommandLine(const std::vector<std::string>& arguments) {
  const CommandLine line = ReadCommandLine(arguments);
  switch (line.kind) {
    case CommandLine::Help: WriteOut(stdout, UsageText()); return 0;
    case CommandLine::Version: WriteOut(stdout, VersionText()); return 0;
    case CommandLine::Refused: WriteOut(stderr, "varlok: " + line.refusal + "\n"); return kExitUsage;
    case CommandLine::Run: break;
  }
  PrepareProcess();
  return RunWithOptions(line.request);
}

}  // namespace varlok
