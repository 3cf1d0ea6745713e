#include "app/geodesic_fraction.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace varlok {
namespace {

// Decimal digits alone, as a count up to a bound past any row count; more
// than the bound reads as the bound.
std::optional<int> ReadRowCount(std::string_view digits) {
  constexpr int kPastAnyRows = 1000000;
  if (digits.empty()) return std::nullopt;
  int count = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    count = std::min(kPastAnyRows, count * 10 + (c - '0'));
  }
  return count;
}

FractionReading Refused(std::string refusal) { return {0, std::move(refusal)}; }

}  // namespace

std::string_view PolyhedronName(Polyhedron polyhedron) {
  return polyhedron == Polyhedron::Icosahedron ? "icosahedron" : "octahedron";
}

FractionReading ReadFraction(std::string_view text, Polyhedron polyhedron, int frequency) {
  const int rows = GeodesicRows(polyhedron, frequency);
  const std::string shown = text.empty() ? "''" : std::string(text);
  const std::string dome =
      "an " + std::string(PolyhedronName(polyhedron)) + " of frequency " + std::to_string(frequency);
  if (text == "sphere") return {rows, ""};
  if (text == "hemisphere") {
    if (const std::optional<int> hemisphere = HemisphereRows(polyhedron, frequency)) return {*hemisphere, ""};
    return Refused(shown + ": an icosahedron of odd frequency has no equator of links: give R/" +
                   std::to_string(rows));
  }
  // The 3V icosahedron's traditional names, for their height as a part of
  // the sphere's diameter: 4 and 5 of its 9 rows, either side of the equator.
  const bool threeV = polyhedron == Polyhedron::Icosahedron && frequency == 3;
  if (threeV && text == "3/8") return {4, ""};
  if (threeV && text == "5/8") return {5, ""};
  const std::size_t slash = text.find('/');
  const std::optional<int> kept =
      slash == std::string_view::npos ? std::nullopt : ReadRowCount(text.substr(0, slash));
  const std::optional<int> of =
      slash == std::string_view::npos ? std::nullopt : ReadRowCount(text.substr(slash + 1));
  if (!kept || !of) return Refused(shown + " is not sphere, hemisphere or R/T");
  if (*of != rows) {
    std::string refusal = shown + ": T must be " + std::to_string(rows) + ", the rows of " + dome;
    if (polyhedron == Polyhedron::Icosahedron && (text == "3/8" || text == "5/8")) {
      refusal += " (3/8 and 5/8 name rows of the 3V icosahedron alone)";
    }
    return Refused(refusal);
  }
  if (*kept < 1 || *kept > rows) return Refused(shown + ": R must be 1 to " + std::to_string(rows));
  return {*kept, ""};
}

}  // namespace varlok
