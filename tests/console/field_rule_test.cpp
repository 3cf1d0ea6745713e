#include "console/field_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace varlok {
namespace {

struct FieldCase {
  const char* line;
  std::optional<std::string> field;  // nullopt: malformed, "Redo from start"
};

class FieldRuleTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldRuleTest, GivesTheFieldOrRefusesTheLine) {
  EXPECT_EQ(ExtractField(GetParam().line), GetParam().field) << "line [" << GetParam().line << "]";
}

const std::optional<std::string> kMalformed = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Lines, FieldRuleTest,
    // clang-format off
    ::testing::Values(
        FieldCase{"", ""},
        FieldCase{"   ", ""},
        FieldCase{"  5  ", "5"},
        FieldCase{"\"  5\"", "  5"},
        FieldCase{"1,5", kMalformed},
        FieldCase{"\"1,5\"", "1,5"},
        FieldCase{"\"ab  ", "ab  "},      // no closing quote: the rest, trailing blanks kept
        FieldCase{"\"x\"y", kMalformed},
        FieldCase{"\"x\"  ", "x"},
        FieldCase{"  \"x\"", "x"},
        FieldCase{"\"\"", ""},
        FieldCase{"\"x\" ,", kMalformed},  // only blanks may follow a closing quote
        FieldCase{"a\"b\"", "a\"b\""},     // a quote after the first non-blank is ordinary
        FieldCase{"5 ,", kMalformed},
        FieldCase{",", kMalformed},
        FieldCase{"a b  c  ", "a b  c"},  // inner blanks stay
        FieldCase{"\t\n 7", "7"},         // tabs and line feeds lead like blanks
        FieldCase{"\"", ""},
        FieldCase{"\"a,b", "a,b"}));

}  // namespace
   // clang-format on
}  // namespace varlok
