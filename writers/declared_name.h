#pragma once
// The name in front of the scene include file's declared unions (the "Vimo"
// of "VimoLinks"): what a scene file names to place them, so it must read as
// an identifier of the scene language.

#include <string>
#include <string_view>

namespace varlok {

// The name part (after the last "/" or "\") of the base name's first 8
// characters, kept as entered when it is already an identifier (ASCII letters,
// digits and "_", no digit first). Otherwise each other byte becomes "_" and a
// leading digit gets a "_" in front:
//   "Vimo" -> "Vimo", "GeodesicDome" -> "Geodesic", "my dome" -> "my_dome",
//   "2dome" -> "_2dome", "a-b" -> "a_b", "sub/a" -> "a", "sub/" -> "".
// The suffixes "Links", "Nodes" and "Panes" complete it; with their capital
// letter no declared name is one of the scene language's reserved words,
// which are all lower case.
std::string DeclaredName(std::string_view baseName);

}  // namespace varlok
