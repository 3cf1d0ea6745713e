/*
 * Turns an include file or a mesh file into lists of points, faces and edges, with indices from 0
 * in each mesh format so that results compare alike. ReadMeshFile picks the reader by format name;
 * the text readers take coordinates through ReadPoint and ReadSingle, the binary ones through
 * PointAt. A broken rule is recorded as a test failure and reading goes on where it can, so a
 * returned mesh may be partial. Points have two identities: rounded keys to compare with the
 * include file, and exact bits to join the corners that STL repeats.
 */
#include "support/mesh_read.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>

#include "support/json_value.h"

namespace varlok::test {

PointKey KeyOf(const std::array<double, 3>& p) {
  return {std::lround(p[0] * 1e5), std::lround(p[1] * 1e5), std::lround(p[2] * 1e5)};
}
PointKey KeyOf(const Point& p) {
  return KeyOf(std::array<double, 3>{double{p[0]}, double{p[1]}, double{p[2]}});
}

// Integers also give the STL readers' maps a proper order, which floats would not if a file held a
// NaN.
PointBits BitsOf(const Point& p) {
  return {std::bit_cast<uint32_t>(p[0]), std::bit_cast<uint32_t>(p[1]), std::bit_cast<uint32_t>(p[2])};
}

namespace {

// The vectors <x, y, z> of a line, in order.
std::vector<PointKey> VectorsIn(std::string_view text) {
  std::vector<PointKey> points;
  std::size_t open = text.find('<');
  while (open != std::string_view::npos) {
    const std::size_t close = text.find('>', open);
    // An unclosed vector ends the search. The vectors before it are kept, and the caller's count
    // check shows that one is lacking.
    if (close == std::string_view::npos) break;
    // strtod needs a terminated string, which a view into the line does not give.
    const std::string inside(text.substr(open + 1, close - open - 1));
    std::array<double, 3> p{};
    const char* at = inside.c_str();
    bool whole = true;
    for (std::size_t i = 0; i < 3; ++i) {
      char* end = nullptr;
      p[i] = std::strtod(at, &end);
      whole = whole && end != at;
      while (*end == ' ') ++end;
      // The first two numbers must end at a comma and the third at the end of the text, so "1, 2,
      // 3, 4" is reported. Spaces before a number need no care here, as strtod skips them.
      if (i < 2) whole = whole && *end == ',';
      if (i == 2) whole = whole && *end == '\0';
      at = end + (i < 2 ? 1 : 0);
    }
    EXPECT_TRUE(whole) << "not a vector: <" << inside << ">";
    points.push_back(KeyOf(p));
    open = text.find('<', close);
  }
  return points;
}

// Reads words, not floats, so that ReadSingle judges the whole text of each coordinate. When the
// input runs out the word stays empty, which ReadSingle reports.
Point ReadPoint(std::istream& in) {
  std::string x, y, z;
  in >> x >> y >> z;
  return {ReadSingle(x), ReadSingle(y), ReadSingle(z)};
}

uint32_t Word(std::string_view bytes, std::size_t at) {
  uint32_t value = 0;
  // Goes from the last byte to the first, so the first ends up lowest: bytes 01 02 00 00 give
  // 0x201, or 513. The cast keeps a byte of 0x80 or more from being sign-extended. The caller must
  // make sure that four bytes are there, since the view's index is not checked.
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

Point PointAt(std::string_view bytes, std::size_t at) {
  return {std::bit_cast<float>(Word(bytes, at)), std::bit_cast<float>(Word(bytes, at + 4)),
          std::bit_cast<float>(Word(bytes, at + 8))};
}

}  // namespace

Include ReadInclude(const std::string& text) {
  Include include;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A link is one line with both its ends. It is stored only when exactly two were found, but
    // whatever was found still joins the points.
    if (line.find("cylinder{") != std::string::npos) {
      const std::vector<PointKey> ends = VectorsIn(line);
      EXPECT_EQ(ends.size(), 2u) << line;
      if (ends.size() == 2) include.links.push_back({ends[0], ends[1]});
      include.points.insert(ends.begin(), ends.end());
    } else if (line.find("sphere{") != std::string::npos) {
      const std::vector<PointKey> centre = VectorsIn(line);
      EXPECT_EQ(centre.size(), 1u) << line;
      include.points.insert(centre.begin(), centre.end());
    } else if (line.find("triangle{") != std::string::npos) {
      std::string corners = line;
      // A pane takes three lines. The two further ones are consumed here, so the outer loop goes
      // on after the pane; a copy collects them because getline overwrites line.
      for (int more = 0; more < 2 && std::getline(lines, line); ++more) corners += line;
      const std::vector<PointKey> three = VectorsIn(corners);
      EXPECT_EQ(three.size(), 3u) << corners;
      if (three.size() == 3) include.panes.push_back({three[0], three[1], three[2]});
      include.points.insert(three.begin(), three.end());
    }
  }
  return include;
}

// strtof reports a denormal as a range error: finite is what counts.
float ReadSingle(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The text must be used up: "1.5x" stops at the x and fails. An overflow such as "1e40" comes
  // back infinite and fails the finite check.
  EXPECT_TRUE(!text.empty() && *end == '\0' && std::isfinite(value)) << "not a single: '" << text << "'";
  return value;
}

// OBJ: the vertices first, then the links alone in the object NAMELinks and
// the panes alone in NAMEPanes (a reader takes an object that holds lines for
// lines only), an object only where it holds something.
ReadMesh ReadObj(const std::string& text) {
  ReadMesh mesh;
  // Names in file order. The last is the object that the current line belongs to; none yet means
  // the line stands before the first object.
  std::vector<std::string> objects;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    const std::string object = objects.empty() ? "" : objects.back();
    if (tag == "v") {
      EXPECT_EQ(object, "") << "a vertex inside an object";
      mesh.vertices.push_back(ReadPoint(in));
    } else if (tag == "f") {
      EXPECT_TRUE(object.ends_with("Panes")) << line << " in object " << object;
      std::array<long, 3> face{};
      // OBJ counts from 1, so "f 1 2 3" becomes 0, 1, 2. The comma operator lowers each index
      // right after it is read.
      for (long& corner : face) in >> corner, --corner;
      mesh.faces.push_back(face);
    } else if (tag == "l") {
      EXPECT_TRUE(object.ends_with("Links")) << line << " in object " << object;
      std::array<long, 2> edge{};
      for (long& end : edge) in >> end, --end;
      mesh.edges.push_back(edge);
    } else if (tag == "o") {
      in >> objects.emplace_back();
    } else {
      // An empty line leaves the tag empty, and comments are let through; other tags fail.
      EXPECT_TRUE(tag.empty() || tag == "#") << line;
    }
  }
  // Walks the names in the order they must have. With panes alone, objects[0] must end in "Panes"
  // and expected becomes 1; with links too, they take objects[0] and the panes objects[1]. The
  // final comparison then catches extra objects.
  std::size_t expected = 0;
  if (!mesh.edges.empty()) {
    EXPECT_TRUE(objects.size() > expected && objects[expected++].ends_with("Links"));
  }
  if (!mesh.faces.empty()) {
    EXPECT_TRUE(objects.size() > expected && objects[expected++].ends_with("Panes"));
  }
  EXPECT_EQ(objects.size(), expected) << "an object that holds nothing, or one too many";
  return mesh;
}

ReadMesh ReadOff(const std::string& text) {
  ReadMesh mesh;
  std::istringstream in(text);
  std::string header;
  // Starting edges at -1 makes a header that ends after two counts fail the check for 0.
  long vertices = 0, faces = 0, edges = -1;
  in >> header >> vertices >> faces >> edges;
  EXPECT_EQ(header, "OFF");
  EXPECT_EQ(edges, 0);
  for (long v = 0; v < vertices; ++v) mesh.vertices.push_back(ReadPoint(in));
  for (long f = 0; f < faces; ++f) {
    long corners = 0;
    std::array<long, 3> face{};
    in >> corners >> face[0] >> face[1] >> face[2];
    EXPECT_EQ(corners, 3);
    mesh.faces.push_back(face);
  }
  std::string rest;
  // Extraction skips white space, so a final line break is fine and only a further word fails.
  EXPECT_FALSE(in >> rest) << "more after the faces: " << rest;
  return mesh;
}

ReadMesh ReadPly(const std::string& text) {
  ReadMesh mesh;
  std::istringstream in(text);
  std::string line;
  std::map<std::string, long> elements;
  // The map holds the counts but sorts by name, so the order of declaration needs its own list.
  std::vector<std::string> order;
  EXPECT_TRUE(std::getline(in, line) && line == "ply");
  EXPECT_TRUE(std::getline(in, line) && line == "format ascii 1.0");
  while (std::getline(in, line) && line != "end_header") {
    std::istringstream words(line);
    std::string word, element;
    long count = 0;
    words >> word;
    // Property and other header lines are passed over; only the element counts steer the reading.
    if (word == "element" && words >> element >> count) {
      elements[element] = count;
      order.push_back(element);
    }
  }
  // The body follows the order of the header, and the loops below read vertices, faces and edges
  // in just this order. The edge element must be declared even when its count is 0.
  EXPECT_EQ(order, (std::vector<std::string>{"vertex", "face", "edge"}));
  for (long v = 0; v < elements["vertex"]; ++v) mesh.vertices.push_back(ReadPoint(in));
  for (long f = 0; f < elements["face"]; ++f) {
    long corners = 0;
    std::array<long, 3> face{};
    in >> corners >> face[0] >> face[1] >> face[2];
    EXPECT_EQ(corners, 3);
    mesh.faces.push_back(face);
  }
  for (long e = 0; e < elements["edge"]; ++e) {
    std::array<long, 2> edge{};
    in >> edge[0] >> edge[1];
    mesh.edges.push_back(edge);
  }
  std::string rest;
  EXPECT_FALSE(in >> rest) << "more after the edges: " << rest;
  return mesh;
}

ReadMesh ReadStl(const std::string& text) {
  ReadMesh mesh;
  std::map<PointBits, long> indexOf;
  std::istringstream in(text);
  std::string word;
  in >> word;
  EXPECT_EQ(word, "solid");
  // Drops the rest of the "solid" line, so that a name there is not taken for the first facet.
  std::getline(in, word);
  // The word that ends the loop stays in word for the "endsolid" check. If the text stops after a
  // facet, word still holds "endfacet" and the check fails.
  while (in >> word && word == "facet") {
    in >> word;
    EXPECT_EQ(word, "normal");
    mesh.normals.push_back(ReadPoint(in));
    in >> word >> word;  // outer loop
    std::array<long, 3> face{};
    for (long& corner : face) {
      in >> word;
      EXPECT_EQ(word, "vertex");
      const Point p = ReadPoint(in);
      // The candidate index is the vertex count before the push, so a new corner gets the next
      // number and a known one keeps its own. Facets A B C and B C D give 0 1 2 and 1 2 3, with
      // four vertices in all.
      const auto [at, added] = indexOf.try_emplace(BitsOf(p), static_cast<long>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(p);
      corner = at->second;
    }
    in >> word;
    EXPECT_EQ(word, "endloop");
    in >> word;
    EXPECT_EQ(word, "endfacet");
    mesh.faces.push_back(face);
  }
  EXPECT_EQ(word, "endsolid");
  return mesh;
}

// The 80-byte header, the facet count, then 50 bytes a facet (normal, three
// corners, attribute word), little-endian singles. Each normal must be the
// facet's unit normal.
ReadMesh ReadBinaryStl(const std::string& bytes, const std::string& name) {
  ReadMesh mesh;
  if (bytes.size() < 84) {
    ADD_FAILURE() << "shorter than the header and the count";
    return mesh;
  }
  const std::string header = "binary STL " + name;
  // The header is padded with spaces: with the name VIMO, 15 characters are followed by 65 spaces.
  // The name can have at most 69 characters, as "binary STL " takes 11 of the 80.
  EXPECT_EQ(bytes.substr(0, 80), header + std::string(80 - header.size(), ' '));
  const std::size_t facets = Word(bytes, 80);
  // Two facets, for example, need exactly 184 bytes.
  EXPECT_EQ(bytes.size(), 84 + 50 * facets);
  std::map<PointBits, long> indexOf;
  // Steps by the bytes present and not by the stated count, so a count that is too large cannot
  // lead the reading past the end.
  for (std::size_t at = 84; at + 50 <= bytes.size(); at += 50) {
    std::array<Point, 3> corners{};
    std::array<long, 3> face{};
    for (std::size_t k = 0; k < 3; ++k) {
      // The normal fills the first 12 bytes of a facet, so the corners start at 12, 24 and 36 and
      // the attribute word at 48.
      corners[k] = PointAt(bytes, at + 12 + 12 * k);
      const auto [found, added] =
          indexOf.try_emplace(BitsOf(corners[k]), static_cast<long>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(corners[k]);
      face[k] = found->second;
    }
    mesh.faces.push_back(face);
    std::array<double, 3> u{}, v{};
    for (std::size_t i = 0; i < 3; ++i) {
      // The first operand is widened, so the subtraction is done in double and adds little error
      // of its own to the expected normal.
      u[i] = double{corners[1][i]} - corners[0][i];
      v[i] = double{corners[2][i]} - corners[0][i];
    }
    // The cross product of the two sides from the first corner, so the winding sets the sign.
    // Corners (0,0,0), (1,0,0), (0,1,0) give u = (1,0,0), v = (0,1,0) and n = (0,0,1); swapping
    // the last two gives (0,0,-1).
    std::array<double, 3> n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                               u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const Point normal = PointAt(bytes, at);
    mesh.normals.push_back(normal);
    for (std::size_t i = 0; i < 3; ++i) {
      // A facet without area has no direction: its normal must be zero, and the division by zero
      // is avoided.
      EXPECT_NEAR(normal[i], length == 0 ? 0.0 : n[i] / length, 1e-6) << "facet " << (at - 84) / 50;
    }
    EXPECT_EQ(bytes.substr(at + 48, 2), std::string(2, '\0'));
  }
  return mesh;
}

namespace {

// One accessor of a glTF file, its elements' bytes in the binary chunk.
struct GlbAccessor {
  // Set last, once the element type is known and the range lies inside the view and the chunk.
  // Callers read the bytes only when it is true.
  bool ok = false;
  std::size_t offset = 0;  // of the first element in the binary chunk
  std::size_t stride = 0;  // bytes from one element to the next
  std::size_t count = 0;
  long componentType = 0;
  std::string type;
};

GlbAccessor AccessorOf(const JsonValue& json, long index, std::size_t binarySize) {
  GlbAccessor accessor;
  const JsonValue& accessors = json["accessors"];
  // A negative index is refused before the cast, which would turn it into a huge number.
  if (index < 0 || static_cast<std::size_t>(index) >= accessors.items.size()) {
    ADD_FAILURE() << "no accessor " << index;
    return accessor;
  }
  const JsonValue& a = accessors.items[static_cast<std::size_t>(index)];
  const long viewIndex = a.Whole("bufferView");
  const JsonValue& views = json["bufferViews"];
  if (viewIndex < 0 || static_cast<std::size_t>(viewIndex) >= views.items.size()) {
    ADD_FAILURE() << "accessor " << index << " has no buffer view";
    return accessor;
  }
  const JsonValue& view = views.items[static_cast<std::size_t>(viewIndex)];
  EXPECT_EQ(view.Whole("buffer"), 0) << "buffer view " << viewIndex << " not in the binary chunk";
  accessor.componentType = a.Whole("componentType");
  accessor.type = a["type"].text;
  accessor.count = static_cast<std::size_t>(a.Whole("count", 0));
  // Bytes and 16-bit words have their own codes here; other codes count as four bytes wide, and
  // ReadGlb checks which of them it was given.
  const std::size_t componentSize = accessor.componentType == 5121   ? 1
                                    : accessor.componentType == 5123 ? 2
                                                                     : 4;
  // Zero marks an element type these readers don't take, and keeps ok false.
  const std::size_t components = accessor.type == "VEC3" ? 3 : accessor.type == "SCALAR" ? 1 : 0;
  EXPECT_NE(components, 0u) << "accessor " << index << " of type " << accessor.type;
  // The accessor's offset counts from the start of its view, so the two add up to a place in the
  // chunk.
  accessor.offset = static_cast<std::size_t>(view.Whole("byteOffset", 0) + a.Whole("byteOffset", 0));
  accessor.stride = static_cast<std::size_t>(view.Whole("byteStride", 0));
  // No stride means that elements lie end to end: 12 bytes for a VEC3 of singles.
  if (accessor.stride == 0) accessor.stride = componentSize * components;
  const std::size_t viewEnd =
      static_cast<std::size_t>(view.Whole("byteOffset", 0) + view.Whole("byteLength", 0));
  // The last element needs its own size, not a full stride: three VEC3 of singles at stride 16 end
  // 2 * 16 + 12 = 44 bytes after the offset, not 48. An empty accessor is set apart because count
  // - 1 would wrap around.
  const std::size_t end = accessor.count == 0 ? accessor.offset
                                              : accessor.offset + accessor.stride * (accessor.count - 1) +
                                                    componentSize * components;
  EXPECT_LE(viewEnd, binarySize) << "buffer view " << viewIndex << " beyond the binary chunk";
  EXPECT_LE(end, viewEnd) << "accessor " << index << " beyond its buffer view";
  accessor.ok = components != 0 && end <= viewEnd && viewEnd <= binarySize;
  return accessor;
}

}  // namespace

ReadMesh ReadGlb(const std::string& bytes) {
  ReadMesh mesh;
  // 12 bytes of file header and 8 of the JSON chunk's head; the fixed offsets up to 20 rely on
  // this check.
  if (bytes.size() < 20) {
    ADD_FAILURE() << "shorter than the header and a chunk's head";
    return mesh;
  }
  EXPECT_EQ(bytes.substr(0, 4), "glTF");
  EXPECT_EQ(Word(bytes, 4), 2u) << "version";
  EXPECT_EQ(Word(bytes, 8), bytes.size()) << "length";
  const std::size_t jsonLength = Word(bytes, 12);
  EXPECT_EQ(bytes.substr(16, 4), "JSON");
  EXPECT_EQ(jsonLength % 4, 0u) << "the JSON chunk ends off a 4-byte boundary";
  const std::size_t binaryHead = 20 + jsonLength;
  // This also proves that the JSON text lies wholly inside the file before it is cut out.
  if (binaryHead + 8 > bytes.size()) {
    ADD_FAILURE() << "no binary chunk";
    return mesh;
  }
  const std::optional<JsonValue> parsed = ParseJson(std::string_view(bytes).substr(20, jsonLength));
  if (!parsed) {
    ADD_FAILURE() << "the JSON chunk is not JSON";
    return mesh;
  }
  const JsonValue& json = *parsed;
  const std::size_t binaryLength = Word(bytes, binaryHead);
  // The length is given because the tag's fourth byte is a zero, at which a plain literal would
  // end.
  EXPECT_EQ(bytes.substr(binaryHead + 4, 4), std::string("BIN\0", 4));
  EXPECT_EQ(binaryHead + 8 + binaryLength, bytes.size());
  // substr cuts a length that is too large down to the bytes present, so binary.size() is the true
  // limit that AccessorOf checks against.
  const std::string_view binary = std::string_view(bytes).substr(binaryHead + 8, binaryLength);
  EXPECT_EQ(json["buffers"].items.size(), 1u);
  EXPECT_EQ(json["buffers"].items.empty() ? -1 : json["buffers"].items[0].Whole("byteLength"),
            static_cast<long>(binaryLength));
  for (const JsonValue& node : json["nodes"].items) {
    // Positions are taken as stored, without applying any node's transform, so a transform would
    // make them differ from the mesh as shown.
    for (const char* moves : {"matrix", "translation", "rotation", "scale"})
      EXPECT_FALSE(node.Has(moves)) << "a node with a " << moves;
  }
  // Each POSITION accessor's points once, where the first primitive that names it puts them.
  std::map<long, long> firstVertexOf;
  for (const JsonValue& each : json["meshes"].items) {
    for (const JsonValue& primitive : each["primitives"].items) {
      const long positions = primitive["attributes"].Whole("POSITION");
      const GlbAccessor points = AccessorOf(json, positions, binary.size());
      // Nothing can be read through an unusable accessor: the mesh goes back as far as it got,
      // with the failure already recorded.
      if (!points.ok) return mesh;
      EXPECT_EQ(points.componentType, 5126) << "positions not singles";
      EXPECT_EQ(points.type, "VEC3");
      const auto [first, added] =
          firstVertexOf.try_emplace(positions, static_cast<long>(mesh.vertices.size()));
      if (added) {
        for (std::size_t v = 0; v < points.count; ++v)
          mesh.vertices.push_back(PointAt(binary, points.offset + v * points.stride));
      }
      // Indices in the file count from the accessor's own first point. If its points were put in
      // after 10 others, index 3 means vertex 13. Panes and links that name the same accessor thus
      // share vertices.
      const long base = first->second;
      // In glTF a primitive without a mode is made of triangles, which is mode 4.
      const long mode = primitive.Whole("mode", 4);
      if (!primitive.Has("indices")) {
        ADD_FAILURE() << "a primitive without indices";
        continue;
      }
      const GlbAccessor indices = AccessorOf(json, primitive.Whole("indices"), binary.size());
      if (!indices.ok) return mesh;
      EXPECT_EQ(indices.type, "SCALAR");
      std::vector<long> list;
      for (std::size_t i = 0; i < indices.count; ++i) {
        const std::size_t at = indices.offset + i * indices.stride;
        long index = 0;
        if (indices.componentType == 5121) {
          index = static_cast<uint8_t>(binary[at]);
        } else if (indices.componentType == 5123) {
          // Low byte first: 2C 01 is 44 + 256 = 300.
          index = static_cast<uint8_t>(binary[at]) | static_cast<uint8_t>(binary[at + 1]) << 8;
        } else {
          EXPECT_EQ(indices.componentType, 5125) << "indices of an unknown type";
          index = static_cast<long>(Word(binary, at));
        }
        // An index out of range is reported but still stored, so callers should not look up
        // vertices after a failure.
        EXPECT_LT(index, static_cast<long>(points.count)) << "index " << i << " beyond its positions";
        list.push_back(base + index);
      }
      if (mode == 4) {
        EXPECT_EQ(list.size() % 3, 0u);
        // The bound leaves out an unfinished triple at the end, which the check above has
        // reported.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3)
          mesh.faces.push_back({list[i], list[i + 1], list[i + 2]});
      } else if (mode == 1) {
        EXPECT_EQ(list.size() % 2, 0u);
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) mesh.edges.push_back({list[i], list[i + 1]});
      } else {
        ADD_FAILURE() << "a primitive of mode " << mode << ", neither TRIANGLES nor LINES";
      }
    }
  }
  return mesh;
}

ReadMesh ReadMeshFile(const std::string& format, const std::string& bytes, const std::string& name) {
  if (format == "obj") return ReadObj(bytes);
  if (format == "off") return ReadOff(bytes);
  if (format == "ply") return ReadPly(bytes);
  if (format == "stl") return ReadStl(bytes);
  if (format == "stl-binary") return ReadBinaryStl(bytes, name);
  // An unknown name is recorded as a failure and the bytes are then still read as glb.
  EXPECT_EQ(format, "glb") << "no reader for the format";
  return ReadGlb(bytes);
}

std::string MeshFileName(const std::string& format) {
  // Cuts at the hyphen: "stl-binary" gives "stl". Without one, find returns npos and substr keeps
  // the whole name.
  std::string name = "VIMO." + format.substr(0, format.find('-'));
  // toupper is defined only for values of unsigned char and EOF, hence the cast before the call.
  for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return name;
}

}  // namespace varlok::test
