/*
 * Skips leading blanks, then takes either a quoted field or a plain one that runs to the line's
 * end.
 */
#include "console/field_rule.h"

#include "console/blank_characters.h"

namespace varlok {

namespace {

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

}  // namespace

std::optional<std::string> ExtractField(std::string_view line) {
  std::size_t start = SkipBlanks(line, 0);

  if (start < line.size() && line[start] == '"') {
    std::size_t close = line.find('"', start + 1);
    if (close == std::string_view::npos) return std::string(line.substr(start + 1));
    // Blanks alone may follow the closing quote; even a comma there makes the line malformed.
    if (SkipBlanks(line, close + 1) != line.size()) return std::nullopt;
    return std::string(line.substr(start + 1, close - start - 1));
  }

  std::size_t end = line.find(',', start);
  if (end != std::string_view::npos) return std::nullopt;
  // Only spaces are trimmed at the end: "5" followed by a tab keeps the tab.
  std::string_view field = line.substr(start);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return std::string(field);
}

}  // namespace varlok
