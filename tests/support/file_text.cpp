/*
 * Reads whole files as bytes and cuts text at CR LF pairs; a lone CR or LF stays inside its line.
 */
#include "support/file_text.h"

#include <fstream>
#include <sstream>

namespace varlok::test {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> CrlfLines(std::string_view text, std::string_view unfinishedMark) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final CR LF puts start at the text's end, so no empty line follows it.
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(std::string(text.substr(start)) + std::string(unfinishedMark));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace varlok::test
