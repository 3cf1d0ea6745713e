/*
 * Turns a base name into an identifier by cutting it, stripping directories and replacing unfit
 * bytes.
 */
#include "writers/declared_name.h"

#include "base/name_text.h"

namespace varlok {
namespace {

constexpr std::size_t kDeclaredNameLength = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StandsInIdentifier(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_';
}

}  // namespace

std::string DeclaredName(std::string_view baseName) {
  // The cut comes first, so "projects/a" gives "projects", not "a".
  const std::string_view part = NamePart(baseName.substr(0, kDeclaredNameLength));
  std::string name;
  // The result can thus reach nine characters.
  if (!part.empty() && IsDigit(part.front())) name += '_';
  for (const char c : part) name += StandsInIdentifier(c) ? c : '_';
  return name;
}

}  // namespace varlok
