/*
 * Collects mesh format names from two texts, the README in the source tree and the built program's
 * --help output. Both lists are split at '|' by the same helper and keep their written order, so
 * they can be compared directly. Either comes back empty when its text lacks the expected place.
 */
#include "support/mesh_formats.h"

#include <filesystem>
#include <sstream>

#include "support/argument_run.h"
#include "support/file_text.h"

namespace varlok::test {

namespace {

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> names;
  std::istringstream text(list);
  for (std::string name; std::getline(text, name, '|');) names.push_back(name);
  return names;
}

}  // namespace

std::vector<std::string> ReadmeMeshFormats() {
  const std::string readme = ReadFile(std::filesystem::path(VARLOK_SOURCE_DIR) / "README.md");
  const std::size_t section = readme.find("\n## Mesh files\n");
  if (section == std::string::npos) return {};
  const std::string opening = "`--format ";
  const std::size_t start = readme.find(opening, section);
  // A missing opening passes its npos on to end, so one test below covers both.
  const std::size_t end = start == std::string::npos ? start : readme.find('`', start + opening.size());
  // The search starts past this heading's own newline; in the last section next is npos, which no
  // end exceeds.
  const std::size_t next = readme.find("\n## ", section + 1);
  if (end == std::string::npos || end > next) return {};
  return Split(readme.substr(start + opening.size(), end - start - opening.size()));
}

std::vector<std::string> HelpMeshFormats() {
  const ArgumentRunResult help = RunWithArguments(std::filesystem::temp_directory_path(), {"--help"});
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string option, list;
    if (words >> option >> list && option == "--format") return Split(list);
  }
  return {};
}

}  // namespace varlok::test
