// The name in front of the declared unions, from base names as typed.

#include "writers/declared_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlok {
namespace {

struct Case {
  std::string baseName;
  std::string declared;
};

void ExpectDeclaredNames(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(DeclaredName(c.baseName), c.declared) << '"' << c.baseName << '"';
}

TEST(DeclaredName, AnIdentifierIsKeptAsEntered) {
  // clang-format off
  ExpectDeclaredNames({
      {"Vimo",         "Vimo"},
      {"v",            "v"},
      {"Exactly8",     "Exactly8"},
      {"GeodesicDome", "Geodesic"},  // the first 8 characters only
      {"_under",       "_under"},
      {"x_1_Y9z",      "x_1_Y9z"},
      {"Lattice9x",    "Lattice9"},
  });
  // clang-format on
}

TEST(DeclaredName, OtherCharactersBecomeUnderscores) {
  // clang-format off
  ExpectDeclaredNames({
      {"my dome",      "my_dome"},
      {"My Dome X",    "My_Dome_"},   // cut at 8, the blank there included
      {"a-b",          "a_b"},
      {"a.b-c",        "a_b_c"},
      {"#1 (x)!",      "_1__x__"},
      {"(a&b)~'$",     "_a_b____"},
      {"c:vimo",       "c_vimo"},
      {" ",            "_"},
      {"d\xC3\xB6me",  "d__me"},      // each byte above 127 on its own
      {"\xE4\x7F",     "__"},
  });
  // clang-format on
}

TEST(DeclaredName, ALeadingDigitGetsAnUnderscoreInFront) {
  // clang-format off
  ExpectDeclaredNames({
      {"2dome",        "_2dome"},
      {"9",            "_9"},
      {"12345678x",    "_12345678"},  // nine characters then
      {"0 a-b",        "_0_a_b"},
      {"x2",           "x2"},
  });
  // clang-format on
}

// Directories name no union: the name part after the last separator of the
// first 8 characters does.
TEST(DeclaredName, ComesFromTheNamePartAfterTheDirectories) {
  // clang-format off
  ExpectDeclaredNames({
      {"sub/a",         "a"},
      {"sub\\a",        "a"},
      {"a\\b/cd",       "cd"},
      {"a/b\\cd",       "cd"},
      {"/dome",         "dome"},
      {"s/2d",          "_2d"},
      {"s/my d",        "my_d"},
      {"Sub/d/xyzw",    "xy"},         // the cut falls in the name part
      {"Sub/dir/x",     ""},           // the cut ends at the separator
      {"sub/",          ""},
      {"verylongdir/x", "verylong"},   // no separator in the first 8
  });
  // clang-format on
}

}  // namespace
}  // namespace varlok
