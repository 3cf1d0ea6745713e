/*
 * Parses XML text into a tree of elements, or tells what was wrong and at which byte. One position
 * moves forward through the text, past the declaration to the root element, which reads its
 * children by recursion. A fault does not throw: it clears a flag that the loops test, and the
 * half-built tree is dropped. The lookups walk the finished tree.
 */
#include "support/xml_tree.h"

#include <cstdint>
#include <utility>

namespace varlok::test {

namespace {

// Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded. Without the cast
// they would be negative where char is signed, and fail the comparison.
bool NameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first byte holds the top bits, each later one six more: 0x20AC becomes E2 82 AC. Reference
// has already refused codes above 0x10FFFF.
void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A recursive descent over the text; the first fault is kept and ends it.
class XmlParser {
 public:
  explicit XmlParser(std::string_view text) : text_(text) {}

  std::optional<XmlElement> Document(std::string* fault) {
    if (text_.substr(0, 5) == "<?xml") {
      const std::size_t end = text_.find("?>");
      if (end == std::string_view::npos) Fail("an unclosed declaration");
      at_ = end + 2;
    }
    Misc();
    XmlElement root;
    if (ok_ && (at_ >= text_.size() || text_[at_] != '<')) Fail("no root element");
    if (ok_) root = Element();
    Misc();
    if (ok_ && at_ != text_.size()) Fail("text after the root element");
    if (!ok_) {
      if (fault != nullptr) *fault = fault_ + " at byte " + std::to_string(at_);
      return std::nullopt;
    }
    return root;
  }

 private:
  void Fail(const std::string& why) {
    // The first reason stands, so a caller may add its own general fault without hiding the
    // precise one, as Element does after Name fails.
    if (ok_) fault_ = why;
    ok_ = false;
  }

  bool Ahead(std::string_view word) const { return text_.substr(at_, word.size()) == word; }

  void Blanks() {
    while (at_ < text_.size() && Blank(text_[at_])) ++at_;
  }

  // Blanks and comments, between the declaration, the root and the end.
  void Misc() {
    for (;;) {
      Blanks();
      // ok_ is tested first: an end tag cut off by the end of the text leaves at_ one past the
      // size, where the substr in Ahead would throw.
      if (!ok_ || !Ahead("<!--")) return;
      Comment();
    }
  }

  void Comment() {
    // The search starts after the opening, so the dashes of "<!-->" do not close it.
    const std::size_t end = text_.find("-->", at_ + 4);
    if (end == std::string_view::npos) return Fail("an unclosed comment");
    at_ = end + 3;
  }

  std::string Name() {
    const std::size_t from = at_;
    if (at_ >= text_.size() || !NameStart(text_[at_])) {
      Fail("a name expected");
      return {};
    }
    while (at_ < text_.size() && NameChar(text_[at_])) ++at_;
    return std::string(text_.substr(from, at_ - from));
  }

  // After the '&': one reference, its character appended.
  void Reference(std::string& into) {
    const std::size_t end = text_.find(';', at_);
    // Ten characters hold every named reference and #x10FFFF; the limit keeps a stray & from
    // pairing with a distant semicolon.
    if (end == std::string_view::npos || end - at_ > 10) return Fail("a bare &");
    const std::string_view name = text_.substr(at_, end - at_);
    at_ = end + 1;
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [named, character] : kNamed) {
      if (name == named) {
        into += character;
        return;
      }
    }
    if (name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      std::uint32_t code = 0;
      const std::string_view digits = name.substr(hex ? 2 : 1);
      if (digits.empty()) return Fail("an empty character reference");
      for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // Tested before multiplying, so code stays within 32 bits. For #x41 it goes 4, then 4 * 16
        // + 1 = 65, the letter A.
        if (digit < 0 || code > 0x10FFFF) return Fail("a bad character reference");
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      }
      if (code == 0 || code > 0x10FFFF) return Fail("a bad character reference");
      return AppendUtf8(into, code);
    }
    Fail("an unknown reference &" + std::string(name) + ";");
  }

  // Starts with at_ on the '<' and, on success, leaves it just after the element. A doctype, CDATA
  // section or processing instruction fails in Name, as '!' and '?' start no name.
  XmlElement Element() {
    XmlElement element;
    ++at_;  // '<'
    element.name = Name();
    for (;;) {
      const std::size_t before = at_;
      Blanks();
      if (!ok_ || at_ >= text_.size()) {
        Fail("an unclosed tag");
        return element;
      }
      if (Ahead("/>")) {
        at_ += 2;
        return element;
      }
      if (text_[at_] == '>') {
        ++at_;
        break;
      }
      // Blanks did not move, as before b in a="1"b="2"; only the tag's end, handled above, may
      // follow directly.
      if (at_ == before) {
        Fail("no blank before an attribute");
        return element;
      }
      const std::string key = Name();
      Blanks();
      if (!ok_ || at_ >= text_.size() || text_[at_] != '=') {
        Fail("an attribute without =");
        return element;
      }
      ++at_;
      Blanks();
      if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) {
        Fail("an unquoted attribute");
        return element;
      }
      const char quote = text_[at_++];
      std::string value;
      while (ok_ && at_ < text_.size() && text_[at_] != quote) {
        const char c = text_[at_++];
        if (c == '<') Fail("a < in an attribute");
        if (c == '&') {
          Reference(value);
        } else {
          value += c;
        }
      }
      if (!ok_ || at_ >= text_.size()) {
        Fail("an unclosed attribute");
        return element;
      }
      ++at_;
      if (!element.attributes.emplace(key, value).second) {
        Fail("the attribute " + key + " twice");
        return element;
      }
    }
    // The content, up to the end tag of the same name.
    while (ok_) {
      if (at_ >= text_.size()) {
        Fail("<" + element.name + "> not closed");
        break;
      }
      // End tags and comments are tried before a plain '<', which would take them for a child.
      const char c = text_[at_];
      if (c == '&') {
        ++at_;
        Reference(element.text);
      } else if (Ahead("</")) {
        at_ += 2;
        const std::string name = Name();
        Blanks();
        if (ok_ && (at_ >= text_.size() || text_[at_] != '>')) Fail("an unclosed end tag");
        if (ok_ && name != element.name) Fail("<" + element.name + "> closed by </" + name + ">");
        ++at_;
        break;
      } else if (Ahead("<!--")) {
        Comment();
      } else if (c == '<') {
        element.children.push_back(Element());
      } else {
        if (Ahead("]]>")) Fail("]]> in text");
        // Text around a child or comment runs together, blanks kept: x<b/>y gives xy.
        element.text += c;
        ++at_;
      }
    }
    return element;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool ok_ = true;
  std::string fault_;
};

// Adds a match before looking inside it, so matches come in document order, nested ones included.
void Collect(const XmlElement& element, const std::string& name, std::vector<const XmlElement*>& found) {
  for (const XmlElement& child : element.children) {
    if (child.name == name) found.push_back(&child);
    Collect(child, name, found);
  }
}

}  // namespace

// An absent attribute and an empty one both give an empty string; only the attributes map tells
// them apart.
std::string XmlElement::Attribute(const std::string& key) const {
  const auto at = attributes.find(key);
  return at == attributes.end() ? std::string() : at->second;
}

// The pointers lead into this element's children, so they hold only while it lives and its tree is
// unchanged. The element itself is not among them.
std::vector<const XmlElement*> XmlElement::Descendants(const std::string& elementName) const {
  std::vector<const XmlElement*> found;
  Collect(*this, elementName, found);
  return found;
}

// fault may be null, and is written only on failure.
std::optional<XmlElement> ParseXml(std::string_view text, std::string* fault) {
  return XmlParser(text).Document(fault);
}

}  // namespace varlok::test
