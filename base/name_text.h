#pragma once
// Two rules of names the user types, shared by the dialogue, the file names
// and the declared names.

#include <string>
#include <string_view>

namespace varlok {

// text with a to z made A to Z; every other byte unchanged.
inline std::string UpperCaseText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The part of a name after its last "/" or "\", the separators a file name
// reads: "sub\dir/vimo" -> "vimo", "vimo" -> "vimo", "sub/" -> "".
inline std::string_view NamePart(std::string_view name) {
  const auto separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace varlok
