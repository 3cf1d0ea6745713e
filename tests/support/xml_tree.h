#pragma once
// An XML text read into a tree of elements, for the tests of the assembly
// sheet: it takes the declaration, comments, elements with quoted
// attributes, text and the five named and the numeric character references,
// and refuses what is not well-formed (an unescaped & or <, a tag not closed
// or closed by another, an attribute given twice, more than one root).
//
//   const std::optional<XmlElement> svg = ParseXml(text);   // svg->name == "svg"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlok::test {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // the values with their references replaced
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside, references replaced

  // The attribute's value, or an empty text when it has none.
  std::string Attribute(const std::string& key) const;
  // Every element below this one, at any depth, whose name is this, in document order.
  std::vector<const XmlElement*> Descendants(const std::string& elementName) const;
};

// The root element, or nothing when the text is not well-formed XML; why
// not, in *fault when given.
std::optional<XmlElement> ParseXml(std::string_view text, std::string* fault = nullptr);

}  // namespace varlok::test
