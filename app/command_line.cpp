/*
 * Turns the program's arguments into a run request, a help or version answer, or a refusal with
 * its text. ReadCommandLine works in two passes: it first splits the arguments into names and
 * values held in GivenOptions, then BuildRequest reads the values and checks how the options go
 * together. Whatever is wrong is thrown as a Refusal and caught in one place, so the helpers
 * between need no error results. BuildRequest depends on its order: the structure and elements
 * come first, then the file names made from them, then the cut list and the boards that rest on
 * it.
 */
#include "app/command_line.h"

#include "app/geodesic_fraction.h"

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "base/fatal_error.h"
#include "base/name_text.h"
#include "console/reply_conversion.h"
#include "files/file_name.h"
#include "numbers/length_unit.h"
#include "shape/node_grid.h"

#ifndef VARLOK_VERSION
// A build may define its own version. It has to be a string literal, since VersionText joins it to
// its neighbours by placing them side by side.
#define VARLOK_VERSION "1.0.0"
#endif

namespace varlok {
namespace {

// takesValue decides whether the parser may consume the next argument. --cut-list is marked false
// although it can hold a value, because that value is only read after '='.
struct KnownOption {
  std::string_view name;
  bool takesValue;
};

// clang-format off
constexpr KnownOption kOptions[] = {
    {"--column", false},       {"--x-radius", true},     {"--z-radius", true},
    {"--top-x-radius", true},  {"--top-z-radius", true}, {"--height", true},
    {"--rings", true},         {"--sectors", true},      {"--no-links", false},
    {"--no-nodes", false},     {"--no-panes", false},    {"--link-radius", true},
    {"--node-radius", true},   {"--lattice", true},      {"--raw", false},
    {"--name", true},          {"--output", true},       {"--quiet", false},
    {"--help", false},         {"--version", false},     {"--cut-list", false},
    {"--format", true},        {"--scene", false},       {"--geodesic", true},
    {"--polyhedron", true},    {"--fraction", true},      {"--unit", true},
    {"--hub-offset", true},    {"--stock", true},         {"--kerf", true},
};
// clang-format on

// What a run must hold for a format to have something to hold.
enum class MeshNeeds {
  Nothing,       // it holds the vertices alone too
  Panes,         // it holds faces alone
  PanesOrLinks,  // it holds faces and edges, but no lone vertices
};

// The extension goes into names made from NAME; a path given with --output keeps its own. Two
// formats may share one extension, as the two STL forms do.
struct MeshFormatName {
  std::string_view name;
  MeshFormat format;
  std::string_view extension;
  MeshNeeds needs;
};

// clang-format off
constexpr MeshFormatName kMeshFormats[] = {
    {"obj",        MeshFormat::Obj,       ".Obj", MeshNeeds::Nothing},
    {"off",        MeshFormat::Off,       ".Off", MeshNeeds::Panes},
    {"ply",        MeshFormat::Ply,       ".Ply", MeshNeeds::Nothing},
    {"stl",        MeshFormat::Stl,       ".Stl", MeshNeeds::Panes},
    {"stl-binary", MeshFormat::StlBinary, ".Stl", MeshNeeds::Panes},
    {"glb",        MeshFormat::Glb,       ".Glb", MeshNeeds::PanesOrLinks},
};
// clang-format on

const MeshFormatName* FindMeshFormat(std::string_view name) {
  // The match is exact, case included. The pointer leads into a constant table, so it stays valid
  // for the whole run, and null means an unknown format.
  for (const MeshFormatName& known : kMeshFormats) {
    if (known.name == name) return &known;
  }
  return nullptr;
}

// Expects the name alone, with any '=' and value already cut off.
const KnownOption* FindOption(std::string_view name) {
  for (const KnownOption& known : kOptions) {
    if (known.name == name) return &known;
  }
  return nullptr;
}

// Thrown while the values are read; becomes the refusal line.
struct Refusal {
  std::string text;
};

// Leaves by throwing, so callers can go on as if the check had passed. The option's name comes
// first in the text.
[[noreturn]] void Refuse(std::string_view option, std::string_view why) {
  throw Refusal{std::string(option) + ": " + std::string(why)};
}

// Puts the value between the option and the reason: --rings with 0 reads "--rings: 0 is less than
// 1".
[[noreturn]] void RefuseValue(std::string_view option, std::string_view value, std::string_view why) {
  // An empty value is shown, not left as a double blank.
  const std::string shown = value.empty() ? "''" : std::string(value);
  throw Refusal{std::string(option) + ": " + shown + " " + std::string(why)};
}

bool AllOf(std::string_view text, bool (*test)(char)) {
  // Without this an empty text would pass every test, and "&H" with no digits after it would count
  // as a number.
  if (text.empty()) return false;
  for (const char c : text) {
    if (!test(c)) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
// The cast is needed because isxdigit is undefined for a negative char other than EOF.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A number and nothing else: what a reply may hold without any part of it
// being dropped. Decimal with an optional minus, point and exponent after E
// or D; &H hexadecimal; &O or & octal. No blanks and no type mark.
bool IsWholeNumberText(std::string_view text) {
  // A lone "&" is too short for this branch and fails below for want of digits. A minus before '&'
  // fails too, as only the decimal form takes one.
  if (text.size() >= 2 && text[0] == '&') {
    const char mark = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    if (mark == 'H') return AllOf(text.substr(2), IsHexDigit);
    if (mark == 'O') return AllOf(text.substr(2), IsOctalDigit);
    // With no letter the digits start right after '&', so only one character is dropped: "&17"
    // tests "17", and "&19" fails on the 9.
    return AllOf(text.substr(1), IsOctalDigit);
  }
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  std::size_t at = 0;
  // Moves past a run of digits and tells how many there were; the callers need both the new
  // position and the count.
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - from;
  };
  std::size_t mantissaDigits = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    // Digits on either side of the point count together: ".05" has 0 + 2 and "5." has 1 + 0, while
    // "." alone has none and is refused below.
    mantissaDigits += digits();
  }
  if (mantissaDigits == 0) return false;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // An exponent letter must be followed by digits, so "1E" and "1E+" are refused.
    if (digits() == 0) return false;
  }
  // Anything left over makes the text no number: "7.5mm" stops at the first m.
  return at == text.size();
}

// Checks the whole text before converting it. A RunEnded from the conversion is turned into a
// Refusal here, because ReadCommandLine catches nothing else.
double ReadNumber(std::string_view option, const std::string& value) {
  if (!IsWholeNumberText(value)) RefuseValue(option, value, "is not a number");
  try {
    return LeadingNumber(value);
  } catch (const RunEnded&) {
    RefuseValue(option, value, "is too large");
  }
}

// How small a stored single may be. The shape's radii and height scale every
// coordinate: a denormal one writes each of them as 0. A link or node radius
// only has to be more than 0 for POV-Ray to take the element.
enum class Smallest { Normal, AboveZero };

// A radius or the height: positive, and still positive (and for the shape
// normal) as a single.
float ReadPositiveSingle(std::string_view option, const std::string& value, Smallest smallest) {
  // The checks go from the double to the single: the sign first, then overflow, then what rounding
  // to a single has done to a small value.
  const double number = ReadNumber(option, value);
  if (!(number > 0)) RefuseValue(option, value, "is not more than 0");
  float stored = 0;
  try {
    stored = StoreAsSingle(number);
  } catch (const RunEnded&) {
    RefuseValue(option, value, "is too large for a single");
  }
  // A positive double can still round to nothing: 1E-60 is above 0 but becomes 0 as a single.
  if (stored == 0) RefuseValue(option, value, "is too small for a single");
  // 1E-40 shows the difference: a single holds it only as a denormal, so it is refused as a height
  // and accepted as a link radius.
  if (smallest == Smallest::Normal && std::fpclassify(stored) == FP_SUBNORMAL) {
    RefuseValue(option, value, "is too small: a single holds it only as a denormal");
  }
  return stored;
}

// A section count: a whole number from 1 to what the node grid holds.
int16_t ReadCount(std::string_view option, const std::string& value, int most) {
  // The number is proved whole and in range while still a double, so the narrowing at the end has
  // nothing to round or overflow as long as most fits in 16 bits. "1E2" gives 100; "2.5" is
  // refused.
  const double number = ReadNumber(option, value);
  if (number != std::floor(number)) RefuseValue(option, value, "is not a whole number");
  if (number < 1) RefuseValue(option, value, "is less than 1");
  if (number > most) RefuseValue(option, value, "is more than " + std::to_string(most));
  return StoreAsInteger(number);
}

// Holds the options by name between the two passes. One without a value is stored with an empty
// text, so Has tells whether it was given and Value tells with what.
class GivenOptions {
 public:
  void Add(std::string_view name, std::string value) {
    // emplace leaves an existing entry alone and reports false, which is how a repeated option is
    // noticed, even when both values are equal.
    if (!values_.emplace(std::string(name), std::move(value)).second) Refuse(name, "given twice");
  }
  bool Has(std::string_view name) const { return values_.count(std::string(name)) != 0; }
  // Null means not given, which differs from a pointer to an empty text. The pointer stays valid
  // while the entry is in the map.
  const std::string* Value(std::string_view name) const {
    const auto found = values_.find(std::string(name));
    return found == values_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

void SetSingle(const GivenOptions& given, std::string_view name, float& field,
               Smallest smallest = Smallest::Normal) {
  // An option not given leaves the field as it was, so the caller's default must be in place
  // before the call.
  if (const std::string* value = given.Value(name)) field = ReadPositiveSingle(name, *value, smallest);
}

// NAME names the structure and its file, never a folder: a path is --output's.
void CheckBaseName(const std::string& name) {
  if (name.empty()) Refuse("--name", "is empty");
  if (StartsWithDriveLetter(name)) {
    RefuseValue("--name", name,
                "starts with a drive letter: a name is not a path; give the path with --output");
  }
  // Both separators are refused on every platform, and the message shows the first one found.
  const std::size_t separator = name.find_first_of("/\\");
  if (separator != std::string::npos) {
    RefuseValue(
        "--name", name,
        std::string("holds '") + name[separator] + "': a name is not a path; give the path with --output");
  }
}

// The file NAME makes, as the file rules check it when the run creates it.
void CheckNameFile(const std::string& name, const std::string& file) {
  // Takes the file name already made, not NAME alone, because the extension adds a dot of its own
  // to the count.
  const std::optional<NameFault> fault = FindNameFault(file);
  if (!fault) return;
  if (fault->kind == NameFault::SecondDot) {
    RefuseValue("--name", name, "makes the file name " + file + ": a file name may hold one '.' at most");
  }
  std::string shown = "'?'";
  // Replaces the '?' between the quotes with the character at fault.
  shown[1] = fault->character;
  const unsigned char code = static_cast<unsigned char>(fault->character);
  // A control character would not show in a message, so it is given by number: a tab reads "the
  // control character 9".
  if (code < 32) shown = "the control character " + std::to_string(code);
  RefuseValue("--name", name, "holds " + shown + ", which a file name may not hold");
}

// The boards to buy: a stock length above 0 and a kerf of 0 or more, both lengths
// of the cut list.
void ReadBoardOptions(const GivenOptions& given, RunRequest& request) {
  // Runs after BuildRequest has set request.cutList, and reads --stock before --kerf, since each
  // option is accepted only when the one it rests on is already in the request.
  if (const std::string* value = given.Value("--stock")) {
    if (!request.cutList) Refuse("--stock", "needs --cut-list");
    const double stock = ReadNumber("--stock", *value);
    if (!(stock > 0)) RefuseValue("--stock", *value, "is not more than 0");
    request.stock = stock;
  }
  if (const std::string* value = given.Value("--kerf")) {
    if (!request.stock) Refuse("--kerf", "needs --stock");
    const double kerf = ReadNumber("--kerf", *value);
    // Unlike the stock length, a kerf of 0 is accepted.
    if (!(kerf >= 0)) RefuseValue("--kerf", *value, "is less than 0");
    request.kerf = kerf;
  }
}

// An option the dialogue would not ask for with the others given.
void RefuseUnasked(const GivenOptions& given, std::string_view name, bool asked, std::string_view why) {
  // Refuses on the option's presence alone; its value has not been looked at, so a bad value in
  // the wrong place is reported as misplaced.
  if (given.Has(name) && !asked) Refuse(name, why);
}

// The lattice's own options, which a geodesic dome has no use for. --lattice
// is the lattice's panes, not a geodesic dome's.
constexpr std::string_view kLatticeOptions[] = {"--column",  "--rings",        "--sectors",
                                                "--lattice", "--top-x-radius", "--top-z-radius"};

// --geodesic's dome, or none: its polyhedron and fraction are asked only with it.
std::optional<GeodesicParams> ReadGeodesic(const GivenOptions& given) {
  // Works in both directions: without --geodesic its companions are refused, and with it the
  // lattice's options are. What remains is read in order, since the kept rows depend on both the
  // frequency and the polyhedron.
  const std::string* frequency = given.Value("--geodesic");
  if (frequency == nullptr) {
    RefuseUnasked(given, "--polyhedron", false, "needs --geodesic");
    RefuseUnasked(given, "--fraction", false, "needs --geodesic");
    return std::nullopt;
  }
  for (const std::string_view name : kLatticeOptions)
    RefuseUnasked(given, name, false, "given with --geodesic");
  GeodesicParams geodesic;
  geodesic.frequency = ReadCount("--geodesic", *frequency, kGeodesicFrequencyCapacity);
  // Without --polyhedron the one GeodesicParams starts with stays.
  if (const std::string* value = given.Value("--polyhedron")) {
    if (*value == PolyhedronName(Polyhedron::Icosahedron)) {
      geodesic.polyhedron = Polyhedron::Icosahedron;
    } else if (*value == PolyhedronName(Polyhedron::Octahedron)) {
      geodesic.polyhedron = Polyhedron::Octahedron;
    } else {
      RefuseValue("--polyhedron", *value, "is not icosahedron or octahedron");
    }
  }
  // Set after the polyhedron is final and before --fraction, which overwrites it when given.
  geodesic.keptRows = static_cast<int16_t>(DefaultKeptRows(geodesic.polyhedron, geodesic.frequency));
  if (const std::string* value = given.Value("--fraction")) {
    const FractionReading fraction = ReadFraction(*value, geodesic.polyhedron, geodesic.frequency);
    // keptRows is used only when the refusal text is empty.
    if (!fraction.refusal.empty()) Refuse("--fraction", fraction.refusal);
    geodesic.keptRows = static_cast<int16_t>(fraction.keptRows);
  }
  return geodesic;
}

// How the cut list reads its lengths: they are the list's alone.
void ReadCutListUnits(const GivenOptions& given, CutListUnits& units) {
  // Tests the option itself, not the request, so this part does not depend on the cut list having
  // been read.
  const bool cutList = given.Has("--cut-list");
  RefuseUnasked(given, "--unit", cutList, "needs --cut-list");
  RefuseUnasked(given, "--hub-offset", cutList, "needs --cut-list");
  if (const std::string* value = given.Value("--unit")) {
    const std::optional<LengthUnit> unit = LengthUnitNamed(*value);
    // Null from the lookup means the name is no known unit; the message lists the accepted ones
    // from the same header as the lookup.
    if (!unit) RefuseValue("--unit", *value, "is not " + std::string(kLengthUnitNames));
    units.unit = *unit;
  }
  // Any sign: a flattened end bolted past the centre has a negative one. A
  // strut it leaves no cut length is named in the list.
  if (const std::string* value = given.Value("--hub-offset"))
    units.hubOffset = ReadNumber("--hub-offset", *value);
}

// The parameters as the dialogue leaves them: a parameter not given keeps what
// an empty reply keeps.
RunRequest BuildRequest(const GivenOptions& given) {
  // Fills the request from top to bottom, each part resting on those before it. The first fault
  // found ends the reading, so a command line with several faults reports one of them.
  RunRequest request;
  StructureParams& params = request.params;
  // Comes first because it refuses --column beside --geodesic; a geodesic request therefore always
  // has the dome structure set on the next line.
  params.geodesic = ReadGeodesic(given);
  params.structure = given.Has("--column") ? StructureKind::Column : StructureKind::Dome;
  SetSingle(given, "--x-radius", params.baseRadiusX);
  SetSingle(given, "--z-radius", params.baseRadiusZ);
  SetSingle(given, "--height", params.height);
  const bool column = !params.isDome();
  // Checked before the top radii are read, so that a dome given one is told about --column and not
  // about the value.
  RefuseUnasked(given, "--top-x-radius", column, "needs --column");
  RefuseUnasked(given, "--top-z-radius", column, "needs --column");
  SetSingle(given, "--top-x-radius", params.topRadiusX);
  SetSingle(given, "--top-z-radius", params.topRadiusZ);
  // A column has a ring more than its vertical sections.
  const int mostRings = column ? kRingCapacity - 1 : kRingCapacity;
  if (const std::string* value = given.Value("--rings"))
    params.verticalSections = ReadCount("--rings", *value, mostRings);
  if (const std::string* value = given.Value("--sectors")) {
    params.horizontalSections = ReadCount("--sectors", *value, kSectorCapacity);
    // Its ring links join a point to itself, which POV-Ray refuses as a degenerate cylinder.
    if (params.horizontalSections == 1) {
      // ReadCount accepts 1 as its common lower limit, so this option needs its own check.
      RefuseValue("--sectors", *value, "is less than 2: a ring of one sector has links of zero length");
    }
  }
  params.withLinks = !given.Has("--no-links");
  params.withNodes = !given.Has("--no-nodes");
  params.withPanes = !given.Has("--no-panes");
  const bool links = params.withLinks;
  const bool nodes = params.withNodes;
  const bool panes = params.withPanes;
  // These follow the three switches, as an element left out has no use for its own settings.
  RefuseUnasked(given, "--link-radius", links, "given with --no-links");
  RefuseUnasked(given, "--node-radius", nodes, "given with --no-nodes");
  RefuseUnasked(given, "--lattice", panes, "given with --no-panes");
  // The default radius is set only when links are built, and must precede SetSingle, which leaves
  // it alone if the option is missing. Nodes follow the same pattern.
  if (links) {
    params.linkRadius = kDefaultLinkRadius;
    SetSingle(given, "--link-radius", params.linkRadius, Smallest::AboveZero);
  }
  if (nodes) {
    params.nodeRadius = kDefaultNodeRadius;
    SetSingle(given, "--node-radius", params.nodeRadius, Smallest::AboveZero);
  }
  if (const std::string* value = given.Value("--lattice")) {
    if (*value == "square") {
      params.lattice = LatticeKind::Square;
    } else if (*value == "triangle") {
      // The option says triangle where the code says Staggered; a message or a new form must use
      // the option's word.
      params.lattice = LatticeKind::Staggered;
    } else {
      RefuseValue("--lattice", *value, "is not square or triangle");
    }
  }
  params.fileKind = FileKind::Scene;
  // Links and nodes are on unless switched off, so --raw alone is refused: the user has to drop
  // both by name.
  if (given.Has("--raw")) {
    // Raw triangles can hold panes alone.
    if (!panes) Refuse("--raw", "a raw file holds panes: drop --no-panes");
    if (links) Refuse("--raw", "a raw file holds panes alone: add --no-links");
    if (nodes) Refuse("--raw", "a raw file holds panes alone: add --no-nodes");
    params.fileKind = FileKind::Raw;
  }
  // The default name is not run through CheckBaseName; only a given one is.
  params.baseName = kDefaultBaseName;
  if (const std::string* value = given.Value("--name")) {
    CheckBaseName(*value);
    params.baseName = *value;
  }
  // Stays empty without --format, and is handed to OutputFileName that way for the include and raw
  // files.
  std::string_view extension;
  if (const std::string* value = given.Value("--format")) {
    const MeshFormatName* format = FindMeshFormat(*value);
    if (format == nullptr) RefuseValue("--format", *value, "is not obj, off, ply, stl, stl-binary or glb");
    request.mesh = format->format;
    extension = format->extension;
    // The file kind was settled above, so a raw request is already known here.
    if (params.fileKind == FileKind::Raw) Refuse("--format", "given with --raw");
    if (format->needs == MeshNeeds::Panes && !panes) Refuse("--format", *value + " needs panes");
    // Nodes alone are not enough for such a format; either panes or links must remain.
    if (format->needs == MeshNeeds::PanesOrLinks && !panes && !links) {
      Refuse("--format", *value + " needs panes or links: it holds no lone nodes");
    }
  }
  // The name made from NAME is the starting value; --output replaces it whole, with no extension
  // added to the given path.
  request.outputPath = OutputFileName(params, extension);
  if (const std::string* value = given.Value("--output")) {
    if (value->empty()) Refuse("--output", "is empty");
    request.outputPath = *value;
    request.namesAsGiven = true;
    // A lone "-" means standard output. outputPath then holds "-" and is no file name, which is
    // why the sheet's name is built differently below.
    request.toStandardOutput = *value == "-";
  }
  // The run checks the names it makes from NAME (the file, the scene, the
  // sheet beside them) as the dialogue's; one they refuse is refused here.
  const std::string* cutList = given.Value("--cut-list");
  // With the structure on standard output, the svg and html forms still make a file from NAME, so
  // its check is needed even though --output was given.
  const bool sheetFromName =
      request.toStandardOutput && cutList != nullptr && (*cutList == "svg" || *cutList == "html");
  // With any other --output no file name here comes from NAME, so the check is skipped.
  if (given.Has("--name") && (!request.namesAsGiven || sheetFromName)) {
    CheckNameFile(params.baseName, OutputFileName(params, extension));
  }
  // Needs the final output path, since both the include line and the scene's own name are derived
  // from it.
  if (given.Has("--scene")) {
    if (request.toStandardOutput)
      Refuse("--scene", "given with --output -: a scene includes its file by name");
    if (params.fileKind == FileKind::Raw)
      Refuse("--scene", "given with --raw: POV-Ray does not read a raw file");
    if (request.mesh) Refuse("--scene", "given with --format");
    // Only the last part of the path is tested: a folder may hold other characters.
    const std::string_view includeName = NamePart(request.outputPath);
    for (const char c : includeName) {
      // The cast matters where char is signed: a byte of a UTF-8 letter would be negative and slip
      // under the limit. 0x7F itself, a control character, is refused too.
      if (static_cast<unsigned char>(c) >= 0x7F) {
        Refuse("--scene", "POV-Ray cannot include " + std::string(includeName) + ": keep its name to ASCII");
      }
    }
    request.scenePath = SceneFileName(request.outputPath);
    // Happens when the --output path already has the name the scene would take; writing both would
    // lose the first.
    if (request.scenePath == request.outputPath) {
      Refuse("--scene", "the scene " + request.scenePath + " would replace the --output file");
    }
  }
  request.quiet = given.Has("--quiet");
  if (const std::string* value = given.Value("--cut-list")) {
    // ReadCommandLine has already limited the value to the five forms, so the last branch is
    // reached only by "text" or by the empty value of a plain --cut-list.
    request.cutList = *value == "csv"    ? CutListForm::Csv
                      : *value == "json" ? CutListForm::Json
                      : *value == "svg"  ? CutListForm::Svg
                      : *value == "html" ? CutListForm::Html
                                         : CutListForm::Text;
    // Beside the structure's file; with the file on standard output, NAME.SVG or NAME.HTML.
    const std::string beside =
        request.toStandardOutput ? OutputFileName(params, extension) : request.outputPath;
    // Both forms need the workbook's name, but the svg form writes only the sheet. That is why the
    // clash with the output file is tested for html alone further down.
    if (request.cutList == CutListForm::Svg || request.cutList == CutListForm::Html) {
      request.workbookPath = WorkbookFileName(beside);  // also the name the sheet gives it
    }
    if (request.cutList == CutListForm::Svg) {
      request.sheetPath = SheetFileName(beside);
      // On standard output this cannot match, as outputPath is then "-".
      if (request.sheetPath == request.outputPath) {
        Refuse("--cut-list", "the sheet " + request.sheetPath + " would replace the --output file");
      }
    }
    if (request.cutList == CutListForm::Html && request.workbookPath == request.outputPath) {
      Refuse("--cut-list", "the workbook " + request.workbookPath + " would replace the --output file");
    }
  }
  ReadCutListUnits(given, request.cutListUnits);
  // Must stay below the block that sets request.cutList, or --stock would be refused even with
  // --cut-list.
  ReadBoardOptions(given, request);
  return request;
}

// Builds a result that carries no request of its own: the request keeps its initial values and
// only kind has meaning, along with the refusal text when the caller adds one.
CommandLine Answer(CommandLine::Kind kind) {
  CommandLine line;
  line.kind = kind;
  return line;
}

}  // namespace

// Goes through the arguments from left to right, and the first that settles the matter wins:
// "--help --bogus" shows the help, while "--bogus --help" is refused.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  try {
    GivenOptions given;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
      const std::string& argument = arguments[at];
      // The program takes no plain arguments, so a word, an empty argument or a lone "-" is
      // refused, and so is whatever follows "--", a second "--" included.
      if (optionsEnded || argument.size() < 2 || argument[0] != '-') Refuse(argument, "unexpected argument");
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      // Tested ahead of the next line, which refuses every other option with a single dash.
      if (argument == "-h") return Answer(CommandLine::Help);
      if (argument[1] != '-') Refuse(argument, "unknown option");
      const std::size_t equals = argument.find('=');
      // Cuts at the first '=' only, so "--name=a=b" gives the value "a=b". Without one, equals is
      // npos and substr returns the whole argument.
      const std::string name = argument.substr(0, equals);
      const KnownOption* known = FindOption(name);
      if (known == nullptr) Refuse(name, "unknown option");
      std::string value;
      if (name == "--cut-list") {
        // Its value is optional, so it can only be given after '='.
        if (equals != std::string::npos) {
          value = argument.substr(equals + 1);
          // An empty value after '=' is refused here, which keeps the empty text free to mean that
          // no form was named.
          if (value != "text" && value != "csv" && value != "json" && value != "svg" && value != "html") {
            RefuseValue(name, value, "is not text, csv, json, svg or html");
          }
        }
      } else if (!known->takesValue) {
        if (equals != std::string::npos) Refuse(name, "takes no value");
      } else if (equals != std::string::npos) {
        // May be empty, as in "--name="; whether that is acceptable is left to the option's own
        // reader.
        value = argument.substr(equals + 1);
      } else if (at + 1 < arguments.size()) {
        // Takes the next argument whatever it looks like and steps over it. This lets
        // "--hub-offset -2" and "--output -" work, but "--name --quiet" also makes "--quiet" the
        // name.
        value = arguments[++at];
      } else {
        Refuse(name, "needs a value");
      }
      // Returns before the second pass, so options that do not go together are not reported when
      // help is asked for.
      if (name == "--help") return Answer(CommandLine::Help);
      if (name == "--version") return Answer(CommandLine::Version);
      given.Add(name, std::move(value));
    }
    // kind keeps the value CommandLine starts with, as nothing here sets it.
    CommandLine line;
    line.request = BuildRequest(given);
    return line;
  } catch (const Refusal& refusal) {
    // Only a Refusal is caught; other exceptions, such as running out of memory, go on to the
    // caller.
    CommandLine line = Answer(CommandLine::Refused);
    line.refusal = refusal.text;
    return line;
  }
}

// The limits and defaults are written out in the text, not taken from the constants or tables
// above. A change to a capacity, a default or an option has to be repeated here by hand.
std::string UsageText() {
  return "Usage: varlok                 the dialogue: asks for each parameter\n"
         "       varlok OPTION...       builds the structure the options describe\n"
         "\n"
         "A parameter not given takes the dialogue's default. Numbers are read as the\n"
         "dialogue reads them (7.5, 1E2, .05, &H10), but must be whole: no trailing\n"
         "text, no blanks. Each option may be given once. Options take their value\n"
         "as --opt=VALUE or --opt VALUE; -- ends the options.\n"
         "\n"
         "Structure:\n"
         "  --column              a column (default: a dome)\n"
         "  --x-radius R          base X radius [5]\n"
         "  --z-radius R          base Z radius [5]\n"
         "  --height H            height [5]\n"
         "  --top-x-radius R      top X radius of a column [5]\n"
         "  --top-z-radius R      top Z radius of a column [5]\n"
         "  --rings N             vertical sections, 1 to 200 (a column 1 to 199) [10]\n"
         "  --sectors N           horizontal sections, 2 to 200 [20]\n"
         "Geodesic dome:\n"
         "  --geodesic N          a geodesic dome of frequency N, 1 to 60, in place of\n"
         "                        the lattice, its nodes on the ellipsoid of semi-axes\n"
         "                        --x-radius, --height and --z-radius\n"
         "  --polyhedron icosahedron|octahedron\n"
         "                        the polyhedron it is broken down from [icosahedron]\n"
         "  --fraction sphere|hemisphere|R/T\n"
         "                        the rows of triangles that stand: all, down to the\n"
         "                        equator, or the first R of the T rows from the top\n"
         "                        (T is 3N, for the octahedron 2N); 3/8 and 5/8 keep 4\n"
         "                        and 5 of the icosahedron's 9 rows at N = 3\n"
         "                        [hemisphere; where the equator is no ring of links,\n"
         "                        the icosahedron at an odd N, (T+1)/2 rows]\n"
         "Elements:\n"
         "  --no-links            no links\n"
         "  --no-nodes            no nodes\n"
         "  --no-panes            no panes\n"
         "  --link-radius R       link radius [.05]\n"
         "  --node-radius R       node radius [.06]\n"
         "  --lattice square|triangle\n"
         "                        the panes' lattice [square]\n"
         "Output:\n"
         "  --raw                 a raw triangle file (needs --no-links --no-nodes)\n"
         "  --name NAME           the structure's name [Vimo], not a path; the file is\n"
         "                        NAME cut to 8 characters, upper-cased, with .INC or\n"
         "                        .RAW, in the current folder\n"
         "  --output PATH         the file to write, in any folder, exactly as given;\n"
         "                        - for standard output (the summary then goes to\n"
         "                        standard error)\n"
         "  --quiet               no summary line\n"
         "  --format obj|off|ply|stl|stl-binary|glb\n"
         "                        the file is a mesh (.OBJ, .OFF, .PLY, .STL, .GLB) in\n"
         "                        place of the include file\n"
         "  --scene               also NAME.POV beside the include file: a scene that\n"
         "                        frames the structure whatever its size\n"
         "  --cut-list[=text|csv|json|svg|html]\n"
         "                        the labelled link lengths, the connector and pane\n"
         "                        kinds, as text, CSV or JSON on standard output (the\n"
         "                        summary then goes to standard error); svg:\n"
         "                        the assembly sheet NAME.SVG beside the file; html:\n"
         "                        the workbook NAME.HTML beside it, printed on A4\n"
         "  --unit mm|cm|m|in|ft  the unit the radii and height are in: the cut list\n"
         "                        prints its lengths in it (0.1 mm, 1/32 in, ...)\n"
         "  --hub-offset LENGTH   where a strut stops short of its node's centre\n"
         "                        (negative: reaches past it); the cut list gives\n"
         "                        each strut's cut length, less twice this\n"
         "  --stock LENGTH        with --cut-list: the boards to buy, the cuts packed\n"
         "                        into stock pieces of LENGTH, in the radii's units\n"
         "  --kerf WIDTH          with --stock: the saw's cut between two cuts [0]\n"
         "  -h, --help            this text\n"
         "  --version             the version\n"
         "\n"
         "Exit status: 0 done, 1 the run failed (a file error, out of memory),\n"
         "2 bad usage (nothing is created).\n";
}

std::string VersionText() {
  return "varlok " VARLOK_VERSION
         "\n"
         "Copyright (c) 2026 the varlok authors, under the MIT License\n";
}

}  // namespace varlok
