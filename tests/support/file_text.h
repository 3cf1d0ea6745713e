#pragma once
// Reading a file back whole, and cutting a text into its CR LF lines.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varlok::test {

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

inline constexpr std::string_view kNoLineEnd = "<no line end>";

// The lines of a text whose lines end with CR LF, without their line ends.
// Text after the last CR LF is a line of its own, with unfinishedMark added:
//   CrlfLines("a\r\n\r\nb") -> {"a", "", "b<no line end>"}
//   CrlfLines("a\r\nb", "")  -> {"a", "b"}
std::vector<std::string> CrlfLines(std::string_view text, std::string_view unfinishedMark = kNoLineEnd);

}  // namespace varlok::test
