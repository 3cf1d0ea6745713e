/*
 * Reads JSON by recursive descent, copying every key and text out of the view, so the finished
 * tree does not depend on the source text. The parser's methods share one position and one success
 * flag. A fault clears the flag, which stops the member and item loops, and ParseJson then returns
 * nothing instead of a partial tree. The lookups work on the finished tree alone.
 */
#include "support/json_value.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace varlok::test {

namespace {

// A recursive descent over the text; any fault leaves ok false.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Whole() {
    JsonValue value = Value();
    Blanks();
    // Blanks may follow the value but nothing else may: "1 2" stops at position 2 of 3 and is
    // refused.
    if (!ok_ || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Skips blanks even when the character does not match, so Value can try one opener after another
  // from the same place.
  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  JsonValue Value() {
    JsonValue value;
    Blanks();
    if (at_ >= text_.size()) {
      ok_ = false;
    } else if (Take('{')) {
      value.kind = JsonValue::Kind::Object;
      if (!Take('}')) {
        do {
          Blanks();
          const std::string key = String();
          if (!Take(':')) ok_ = false;
          // A repeated key overwrites the earlier member, so the last one counts.
          value.members[key] = Value();
        } while (ok_ && Take(','));
        if (!Take('}')) ok_ = false;
      }
    } else if (Take('[')) {
      value.kind = JsonValue::Kind::Array;
      if (!Take(']')) {
        // A comma demands another value: in "[1,]" the second Value meets ']', strtod reads
        // nothing and the flag is cleared.
        do value.items.push_back(Value());
        while (ok_ && Take(','));
        if (!Take(']')) ok_ = false;
      }
    } else if (text_[at_] == '"') {
      value.kind = JsonValue::Kind::String;
      value.text = String();
    } else if (Word("true")) {
      value.kind = JsonValue::Kind::Bool;
      value.boolean = true;
    } else if (Word("false")) {
      value.kind = JsonValue::Kind::Bool;
    } else if (Word("null")) {
      value.kind = JsonValue::Kind::Null;
    } else {
      value.kind = JsonValue::Kind::Number;
      // strtod needs a terminated string, which a view does not promise, hence the copy of at most
      // 64 characters. From "12]" it reads two, and the position moves on to the bracket.
      const std::string rest(text_.substr(at_, 64));
      char* end = nullptr;
      value.number = std::strtod(rest.c_str(), &end);
      if (end == rest.c_str()) ok_ = false;
      at_ += static_cast<std::size_t>(end - rest.c_str());
    }
    return value;
  }

  // A string without its quotes; escapes other than \uXXXX beyond ASCII are kept as read.
  std::string String() {
    std::string out;
    if (at_ >= text_.size() || text_[at_] != '"') {
      ok_ = false;
      return out;
    }
    ++at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        c = text_[at_++];
        switch (c) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case 'b': c = '\b'; break;
          case 'f': c = '\f'; break;
          case 'u': {
            const std::string hex(text_.substr(at_, 4));
            at_ += 4;
            const long code = std::strtol(hex.c_str(), nullptr, 16);
            c = code < 0x80 ? static_cast<char>(code) : '?';
            break;
          }
          default: break;  // \" \\ \/
        }
      }
      out += c;
    }
    if (at_ >= text_.size()) ok_ = false;
    ++at_;
    return out;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
  // Static, so the returned reference stays valid and a chain such as json["a"]["b"] passes
  // through a missing level.
  static const JsonValue none;
  if (kind != Kind::Object) return none;
  const auto found = members.find(key);
  return found == members.end() ? none : found->second;
}

long JsonValue::Whole(const std::string& key, long fallback) const {
  const JsonValue& value = (*this)[key];
  // A missing key arrives here as a null value; a text or a fraction such as 3.5 also gives the
  // fallback.
  if (value.kind != Kind::Number || value.number != std::floor(value.number)) return fallback;
  return static_cast<long>(value.number);
}

std::optional<JsonValue> ParseJson(std::string_view text) { return JsonParser(text).Whole(); }

}  // namespace varlok::test
