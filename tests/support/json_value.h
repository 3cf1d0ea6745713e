#pragma once
// A JSON text read into a tree, for the tests that look into a glTF file's
// JSON chunk. Numbers are doubles, objects keep their keys sorted.
//
//   const JsonValue json = ParseJson(R"({"count": 3})");   // json["count"].number == 3

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlok::test {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  bool Has(const std::string& key) const { return kind == Kind::Object && members.count(key) > 0; }
  // The member of that key, or a null value when there is none.
  const JsonValue& operator[](const std::string& key) const;
  // The member of that key as a whole number; fallback when it is missing.
  long Whole(const std::string& key, long fallback = -1) const;
};

// The value the text holds, or nothing when it is not one JSON value.
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace varlok::test
