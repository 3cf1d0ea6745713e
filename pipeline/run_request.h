#pragma once
// What one run is asked to do, whether the dialogue's replies or the options
// filled it in: the structure and everything to write.

#include <optional>
#include <string>

#include "base/structure_params.h"
#include "writers/cut_list_units.h"
#include "writers/mesh_file.h"

namespace varlok {

// Text, CSV and JSON go to standard output, the summary then to standard
// error; the SVG is the assembly sheet, a file beside the structure's, and
// Html the workbook, another.
enum class CutListForm { Text, Csv, Json, Svg, Html };

struct RunRequest {
  StructureParams params;
  std::string outputPath;  // the file's name exactly as it is created
  // The command line's --output: the names are used as given, without the
  // dialogue's checks of a name (one "." a part, no "+,:;<=>[]|\"").
  bool namesAsGiven = false;
  bool toStandardOutput = false;       // --output -: the file's bytes are standard output
  std::optional<MeshFormat> mesh;      // the file is this mesh in place of the include or raw file
  std::string scenePath;               // a scene framing the include file is written here, unless empty
  std::optional<CutListForm> cutList;  // printed, or the sheet written
  std::string sheetPath;               // the assembly sheet, for CutListForm::Svg
  bool quiet = false;                  // no summary line
  CutListUnits cutListUnits;           // --unit and --hub-offset: how the cut list's lengths are read
  // The boards to buy, with the cut list: the stock's length, in the structure's units, and the saw's kerf.
  std::optional<double> stock;
  double kerf = 0;
  std::string workbookPath;            // the workbook, for CutListForm::Html; named on the sheet
};

// The dialogue's request: the include or raw file its parameters name, nothing else.
RunRequest DialogueRequest(StructureParams params);

}  // namespace varlok
