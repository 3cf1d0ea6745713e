/*
 * Turns a byte string into one run request, carries it out through the run pipeline in a temporary
 * directory and compares what lies there with what the run reported. RequestFrom settles both the
 * request and the set of file names a complete run must leave, while CapturedReport keeps the
 * counts, cut list and failure the run hands over. A failed run is checked for a reported failure
 * and for leftovers; a complete one goes on to CheckFiles, which picks the checker for the format
 * written. Runs share one directory, so it must be emptied before the next run lists it.
 */
#include "support/fuzz_request.h"

#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/structure_params.h"
#include "pipeline/run_pipeline.h"
#include "support/fuzz_bytes.h"
#include "support/fuzz_check.h"

namespace varlok::fuzz {
namespace {

namespace fs = std::filesystem;

// Small counts keep a run short; a few lie past the capacity.
int16_t SectionCount(uint8_t code) {
  constexpr int16_t kLarge[] = {200, 201, 32767};
  // Codes 0 to 252 wrap to counts of 0 to 12, so 0, which must make a lattice run fail, comes up
  // often: 26 gives 0 and 30 gives 4. Codes 253 to 255 pick the three large counts.
  return code < 253 ? static_cast<int16_t>(code % 13) : kLarge[code - 253];
}

// The directory every run writes into, emptied after each run and removed
// when the process ends.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "varlok-request-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The directory is made at the first call and destroyed at normal process end, since a function's
// static lives that long.
const fs::path& WorkDirectory() {
  static const TemporaryDirectory directory;
  return directory.path();
}

// A geodesic dome in place of the lattice where the byte after the outputs is
// odd (the inputs from before it were lattices alone): its frequency mostly
// 1 to 8, now and then 15 to the capacity, its rows kept 1 to the whole
// polyhedron's. The rest as the command line leaves a geodesic dome's.
void ReadGeodesic(ByteReader& bytes, StructureParams& params) {
  const uint8_t kind = bytes.Byte();
  if ((kind & 1) == 0) return;
  GeodesicParams geodesic;
  geodesic.polyhedron = (kind & 2) ? Polyhedron::Octahedron : Polyhedron::Icosahedron;
  const uint8_t frequency = bytes.Byte();
  // 239 gives 1 + 239 % 8 = 8, the largest of the common frequencies; 255 gives the capacity, 254
  // three less, and 240 the capacity less 45.
  geodesic.frequency = static_cast<int16_t>(
      frequency < 240 ? 1 + frequency % 8 : kGeodesicFrequencyCapacity - 3 * (255 - frequency));
  geodesic.keptRows =
      static_cast<int16_t>(1 + bytes.Byte() % GeodesicRows(geodesic.polyhedron, geodesic.frequency));
  // A default StructureParams supplies the lattice fields. Section counts of 0 read earlier would
  // otherwise stay behind and make FuzzRequest demand that this dome's run fail.
  const StructureParams lattice;
  params.structure = StructureKind::Dome;
  params.lattice = lattice.lattice;
  params.verticalSections = lattice.verticalSections;
  params.horizontalSections = lattice.horizontalSections;
  params.geodesic = geodesic;
}

struct Asked {
  RunRequest request;
  std::set<std::string> files;  // the names a complete run leaves
};

// The order of reads is fixed: parameters, the outputs byte, then the geodesic bytes. In the
// outputs byte the low three bits choose the mesh, 8 the scene, 16 a cut list, and 32 or 64 its
// form, 32 winning over 64. For a scene's structure, 49 = 32 + 16 + 1 asks for F.OBJ and a CSV cut
// list.
Asked RequestFrom(ByteReader& bytes) {
  Asked asked;
  asked.request.params = ParamsFromBytes(bytes, SectionCount, "F");
  const StructureParams& params = asked.request.params;

  const uint8_t outputs = bytes.Byte();
  ReadGeodesic(bytes, asked.request.params);
  std::string name = params.fileKind == FileKind::Raw ? "F.RAW" : "F.INC";
  // As the command line allows them: a mesh of a scene's structure, a
  // faces-only format only with panes, a GLB only with panes or links, a
  // scene only beside an include file.
  // clang-format off
  constexpr struct {
    MeshFormat format;
    const char* name;
    bool facesOnly;
    bool needsLines;  // holds faces and edges, no lone vertices
  } kMeshes[] = {{MeshFormat::Obj, "F.OBJ", false, false},
                 {MeshFormat::Off, "F.OFF", true, false},
                 {MeshFormat::Ply, "F.PLY", false, false},
                 {MeshFormat::Stl, "F.STL", true, false},
                 {MeshFormat::StlBinary, "F.STL", true, false},
                 {MeshFormat::Glb, "F.GLB", false, true}};
  // clang-format on
  const int mesh = outputs & 7;  // 0 and 7: no mesh
  // Takes the mesh number 1 to 6, one above its row in kMeshes; 0 or 7 would index outside the
  // table, so the range is tested before the call.
  const auto Holds = [&](int format) {
    if (kMeshes[format - 1].facesOnly) return params.withPanes;
    if (kMeshes[format - 1].needsLines) return params.withPanes || params.withLinks;
    return true;
  };
  // A mesh that is ruled out leaves the name at F.INC or F.RAW, and a scene beside F.INC stays
  // possible.
  if (mesh > 0 && mesh < 7 && params.fileKind == FileKind::Scene && Holds(mesh)) {
    asked.request.mesh = kMeshes[mesh - 1].format;
    name = kMeshes[mesh - 1].name;
  }
  asked.request.outputPath = (WorkDirectory() / name).string();
  asked.files.insert(name);
  if ((outputs & 8) && !asked.request.mesh && params.fileKind == FileKind::Scene) {
    asked.request.scenePath = (WorkDirectory() / "F.POV").string();
    asked.files.insert("F.POV");
  }
  if (outputs & 16) {
    asked.request.cutList = (outputs & 32)   ? CutListForm::Csv
                            : (outputs & 64) ? CutListForm::Json
                                             : CutListForm::Text;
  }
  return asked;
}

// The cut list's lines, each ended by '\n' as standard output ends them.
class ListText final : public LineChannel {
 public:
  explicit ListText(std::string& text) : text_(text) {}
  void Put(std::string_view text) override { text_ += text; }
  void EndLine() override { text_ += '\n'; }

 private:
  std::string& text_;
};

// Stores the results of a run rather than showing them. A null list leaves cutList empty, as
// CheckCutList expects when none was requested, and of several failures the first is kept.
class CapturedReport final : public RunReporter {
 public:
  void StartWriting() override {}
  void NowWriting(std::string_view) override {}
  int FinishRun(const ElementCounts& runCounts, const ReportLines* list) override {
    counts = runCounts;
    cutList.clear();
    ListText text(cutList);
    if (list != nullptr) list->WriteTo(text);
    return 0;
  }
  void ReportFailure(const RunEnded& ended) override {
    if (!failure) failure = ended;
  }
  int FinishFailedRun(const RunEnded&, bool) override { return 1; }

  ElementCounts counts;
  std::string cutList;
  std::optional<RunEnded> failure;
};

// Binary mode passes the bytes unchanged, so the include and raw checks still see the CR of each
// CR LF. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits at LF alone: a CR stays at the end of its line, a last line without LF still counts, and
// empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::set<std::string> FilesLeft() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(WorkDirectory())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void ExpectCount(long found, long reported, const char* what) {
  Expect(found == reported, [&] {
    return std::string(what) + ": the file holds " + std::to_string(found) + ", the run reported " +
           std::to_string(reported);
  });
}

// Every index of a face or edge line names one of the vertices.
void ExpectIndices(std::istringstream& in, int count, long first, long vertices, const std::string& line) {
  for (int i = 0; i < count; ++i) {
    long index = -1;
    in >> index;
    // OBJ counts its vertices from 1, OFF and PLY from 0, so 8 vertices allow 1 to 8 or 0 to 7.
    // Testing the stream first catches a missing or unreadable number.
    Expect(in && index >= first && index < first + vertices,
           [&] { return "an index out of range: " + line; });
  }
}

void CheckIncludeFile(const std::string& text, const ElementCounts& counts) {
  long links = 0, nodes = 0, panes = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    // The first two tests guard text[end - 1]: there must be an LF, and at least one character
    // between it and the start of the line. An empty line is CR LF alone, with end equal to start
    // + 1.
    Expect(end != std::string::npos && end > start && text[end - 1] == '\r', "a line not ended by CR LF");
    const std::string_view line(text.data() + start, end - 1 - start);
    if (line.starts_with("   cylinder{")) ++links;
    if (line.starts_with("   sphere{")) ++nodes;
    if (line.starts_with("  triangle{")) ++panes;
    start = end + 1;
  }
  ExpectCount(links, counts.linkCount, "links");
  ExpectCount(nodes, counts.nodeCount, "nodes");
  ExpectCount(panes, counts.paneCount, "panes");
}

void CheckRawFile(const std::string& text, const ElementCounts& counts) {
  const std::vector<std::string> lines = Lines(text);
  Expect(!lines.empty() && lines[0] == "F\r", "the raw file does not start with its name");
  ExpectCount(static_cast<long>(lines.size()) - 1, counts.paneCount, "raw triangles");
}

void CheckObj(const std::string& text, const ElementCounts& counts) {
  // Faces and edges are set aside until the whole text is read, because their indices can be
  // judged only against the final number of vertices.
  std::vector<std::string> faces, edges;
  long vertices = 0;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with("v ")) ++vertices;
    if (line.starts_with("f ")) faces.push_back(line);
    if (line.starts_with("l ")) edges.push_back(line);
  }
  for (const std::string& face : faces) {
    std::istringstream in(face.substr(2));
    ExpectIndices(in, 3, 1, vertices, face);
  }
  for (const std::string& edge : edges) {
    std::istringstream in(edge.substr(2));
    ExpectIndices(in, 2, 1, vertices, edge);
  }
  ExpectCount(static_cast<long>(faces.size()), counts.paneCount, "OBJ faces");
  ExpectCount(static_cast<long>(edges.size()), counts.linkCount, "OBJ lines");
}

void CheckOff(const std::string& text, const ElementCounts& counts) {
  std::istringstream in(text);
  std::string magic;
  long vertices = -1, faces = -1, edges = -1;
  in >> magic >> vertices >> faces >> edges;
  // Testing the stream once covers all three numbers, since one failed read makes the later ones
  // fail too.
  Expect(magic == "OFF" && in && vertices >= 0, "no OFF header");
  ExpectCount(faces, counts.paneCount, "OFF faces");
  for (long i = 0; i < vertices; ++i) {
    double x, y, z;
    in >> x >> y >> z;
    Expect(static_cast<bool>(in), "an OFF vertex that does not read");
  }
  for (long i = 0; i < faces; ++i) {
    int corners = 0;
    in >> corners;
    Expect(corners == 3, "an OFF face that is no triangle");
    ExpectIndices(in, 3, 0, vertices, "an OFF face");
  }
  std::string rest;
  in >> rest;
  Expect(rest.empty(), "more after the OFF faces");
}

void CheckPly(const std::string& text, const ElementCounts& counts) {
  std::istringstream in(text);
  long vertices = 0, faces = 0, edges = 0;
  std::string line;
  // Only element lines set a total, and an element the header does not name stays at 0. The body
  // is then read in the fixed order of vertices, faces, edges.
  while (std::getline(in, line) && line != "end_header") {
    std::istringstream words(line);
    std::string word, element;
    long count = 0;
    words >> word >> element >> count;
    if (word != "element") continue;
    if (element == "vertex") vertices = count;
    if (element == "face") faces = count;
    if (element == "edge") edges = count;
  }
  Expect(line == "end_header", "no PLY end_header");
  ExpectCount(faces, counts.paneCount, "PLY faces");
  ExpectCount(edges, counts.linkCount, "PLY edges");
  for (long i = 0; i < vertices; ++i) {
    double x, y, z;
    in >> x >> y >> z;
    Expect(static_cast<bool>(in), "a PLY vertex that does not read");
  }
  for (long i = 0; i < faces; ++i) {
    int corners = 0;
    in >> corners;
    Expect(corners == 3, "a PLY face that is no triangle");
    ExpectIndices(in, 3, 0, vertices, "a PLY face");
  }
  for (long i = 0; i < edges; ++i) ExpectIndices(in, 2, 0, vertices, "a PLY edge");
}

void CheckAsciiStl(const std::string& text, const ElementCounts& counts) {
  long facets = 0;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with("  facet normal ")) ++facets;
  }
  Expect(text.starts_with("solid F\n") && text.ends_with("endsolid F\n"), "the STL is not one solid");
  ExpectCount(facets, counts.paneCount, "STL facets");
}

void CheckBinaryStl(const std::string& bytes, const ElementCounts& counts) {
  Expect(bytes.size() >= 84 && !bytes.starts_with("solid"), "no binary STL header");
  uint32_t facets = 0;
  // The size test above makes sure that bytes 80 to 83 exist. The cast to uint8_t keeps a byte of
  // 0x80 or more from being sign extended over the higher bits. Two facets call for 84 + 50 * 2 =
  // 184 bytes.
  for (int i = 0; i < 4; ++i) facets |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[80 + i])) << (8 * i);
  ExpectCount(static_cast<long>(facets), counts.paneCount, "binary STL facets");
  ExpectCount(static_cast<long>(bytes.size()), 84 + 50 * static_cast<long>(facets), "binary STL bytes");
}

// Joins four bytes, lowest first: hexadecimal 14 00 00 00 gives 20. Nothing is checked here, so
// callers make sure that all four lie within the string.
uint32_t Le32At(const std::string& bytes, std::size_t at) {
  uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  }
  return word;
}

// The header and the chunks' lengths add up to the file, and the index
// accessors (those after the positions') count each pane's corners and each
// link's ends.
void CheckGlb(const std::string& bytes, const ElementCounts& counts) {
  Expect(bytes.size() >= 20 && bytes.starts_with("glTF") && Le32At(bytes, 4) == 2, "no GLB header");
  ExpectCount(Le32At(bytes, 8), static_cast<long>(bytes.size()), "GLB length");
  const std::size_t jsonLength = Le32At(bytes, 12);
  Expect(Le32At(bytes, 16) == 0x4E4F534A && jsonLength % 4 == 0 && 20 + jsonLength <= bytes.size(),
         "no GLB JSON chunk");
  const std::string json = bytes.substr(20, jsonLength);
  std::size_t end = 20 + jsonLength;
  // The second chunk may be absent. If it is there, its 8 opening bytes must fit before its length
  // is read. With 400 bytes of JSON and 96 of BIN, end comes to 20 + 400 + 8 + 96 = 524, which
  // must be the file size.
  if (end < bytes.size()) {
    Expect(end + 8 <= bytes.size() && Le32At(bytes, end + 4) == 0x004E4942, "no GLB BIN chunk");
    end += 8 + Le32At(bytes, end);
  }
  ExpectCount(static_cast<long>(end), static_cast<long>(bytes.size()), "GLB chunks' length");
  std::vector<long> found;
  static const std::regex kCount(R"("count":(\d+))");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), kCount); it != std::sregex_iterator(); ++it) {
    found.push_back(std::stol((*it)[1]));
  }
  std::vector<long> expected;
  // The first count, that of the positions, is accepted as found; with nothing found, -1 takes its
  // place and makes the comparison fail. Ten panes and 18 links need that first count followed by
  // 30 and 36. With neither panes nor links, no count may appear at all.
  if (counts.paneCount > 0 || counts.linkCount > 0) expected.push_back(found.empty() ? -1 : found[0]);
  if (counts.paneCount > 0) expected.push_back(3 * counts.paneCount);
  if (counts.linkCount > 0) expected.push_back(2 * counts.linkCount);
  Expect(found == expected, "the GLB accessors do not count the panes' corners and the links' ends");
}

// What is checked depends on the form: any list must end its last line, JSON must also open and
// close as one object, and CSV has its counts added up.
void CheckCutList(const std::string& list, const RunRequest& request, const ElementCounts& counts) {
  if (!request.cutList) {
    Expect(list.empty(), "a cut list nobody asked for");
    return;
  }
  Expect(list.empty() || list.ends_with('\n'), "a cut list whose last line is not ended");
  if (*request.cutList == CutListForm::Json) {
    Expect(list.starts_with("{\n  \"unit\": ") && list.ends_with("\n}\n"),
           "a JSON cut list that is not one object");
    return;
  }
  if (*request.cutList != CutListForm::Csv) return;
  const std::vector<std::string> lines = Lines(list);
  Expect(!lines.empty() && lines[0] == "element,kind,measure,count,total,label,of,link,fromAxis,turn,angle",
         "no CSV header row");
  long links = 0, panes = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells;
    std::istringstream row(lines[i]);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // std::getline gives no cell after a trailing comma, so a row can come out shorter than the
    // header's 11 columns; the sums need just the first and fourth cells. Link rows with counts 8
    // and 12 add 20 to links.
    Expect(cells.size() >= 4, [&] { return "a short CSV row: " + lines[i]; });
    if (cells[0] == "link") links += std::stol(cells[3]);
    if (cells[0] == "pane") panes += std::stol(cells[3]);
  }
  ExpectCount(links, counts.linkCount, "cut list links");
  ExpectCount(panes, counts.paneCount, "cut list panes");
}

void CheckFiles(const Asked& asked, const CapturedReport& report) {
  const RunRequest& request = asked.request;
  const std::string file = ReadFile(request.outputPath);
  if (!request.mesh) {
    if (request.params.fileKind == FileKind::Raw) {
      CheckRawFile(file, report.counts);
    } else {
      CheckIncludeFile(file, report.counts);
    }
  } else {
    switch (*request.mesh) {
      case MeshFormat::Obj: CheckObj(file, report.counts); break;
      case MeshFormat::Off: CheckOff(file, report.counts); break;
      case MeshFormat::Ply: CheckPly(file, report.counts); break;
      case MeshFormat::Stl: CheckAsciiStl(file, report.counts); break;
      case MeshFormat::StlBinary: CheckBinaryStl(file, report.counts); break;
      case MeshFormat::Glb: CheckGlb(file, report.counts); break;
    }
  }
  if (!request.scenePath.empty()) {
    Expect(ReadFile(request.scenePath).find("#include \"F.INC\"") != std::string::npos,
           "the scene does not include the file");
  }
  CheckCutList(report.cutList, request, report.counts);
}

}  // namespace

// Removes whatever the run left, also when a check fails.
class EmptiedAfter {
 public:
  // FilesLeft returns a finished set, so nothing is removed while the directory is still being
  // listed.
  ~EmptiedAfter() {
    for (const std::string& name : FilesLeft()) fs::remove(WorkDirectory() / name);
  }
};

int FuzzRequest(const uint8_t* data, std::size_t size) {
  ByteReader bytes(data, size);
  const Asked asked = RequestFrom(bytes);
  // Declared before the run, so that its destructor also runs when RunPipeline or an Expect
  // throws. On a normal return it runs after CheckFiles has read the files.
  const EmptiedAfter emptied;
  CapturedReport report;
  const int status = RunPipeline([&] { return asked.request; }, report);
  const std::set<std::string> left = FilesLeft();

  const StructureParams& params = asked.request.params;
  // Other parameters may fail too, and are then held to the rules for a failed run below.
  if (params.verticalSections == 0 || params.horizontalSections == 0) {
    Expect(status != 0 && report.failure.has_value(), "a run without sections completed");
  }
  if (status != 0) {
    Expect(report.failure.has_value(), "a failed run reported no failure");
    // A scene is written once the file it frames is complete; that file stays
    // when the scene fails. Nothing else may be left.
    const std::string file = fs::path(asked.request.outputPath).filename().string();
    // With F.INC and F.POV requested, an empty directory or F.INC alone is accepted; F.POV left
    // behind, alone or beside F.INC, fails the check.
    const bool fileKept = !asked.request.scenePath.empty() && left == std::set<std::string>{file};
    Expect(left.empty() || fileKept, [&] { return "a failed run left " + *left.begin(); });
    return 0;
  }
  Expect(!report.failure.has_value(), "a complete run reported a failure");
  // The sets must be equal, so a missing file is caught as well as a surplus one.
  Expect(left == asked.files, [&] {
    std::string names;
    for (const std::string& name : left) names += " " + name;
    return "a complete run left:" + names;
  });
  CheckFiles(asked, report);
  return 0;
}

}  // namespace varlok::fuzz
