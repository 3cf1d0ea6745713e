// The output file's name from the base name and the output kind.

#include "files/file_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlok {
namespace {

struct Case {
  std::string baseName;
  FileKind fileKind;
  std::string fileName;
};

void ExpectFileNames(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    StructureParams params;
    params.baseName = c.baseName;
    params.fileKind = c.fileKind;
    EXPECT_EQ(OutputFileName(params), c.fileName)
        << '"' << c.baseName << "\" " << (c.fileKind == FileKind::Raw ? "raw" : "scene");
  }
}

TEST(OutputFileName, TheFirstEightCharactersUpperCasedWithTheKindsExtension) {
  // clang-format off
  ExpectFileNames({
      {"Vimo",          FileKind::Scene, "VIMO.INC"},
      {"Vimo",          FileKind::Raw,   "VIMO.RAW"},
      {"latticeDome",   FileKind::Raw,   "LATTICED.RAW"},
      {"Exactly8",      FileKind::Scene, "EXACTLY8.INC"},
      {"my dome",       FileKind::Scene, "MY DOME.INC"},
      {"a b c d e",     FileKind::Scene, "A B C D .INC"},  // the cut keeps a blank at its end
      {"2dome-x",       FileKind::Scene, "2DOME-X.INC"},
      {"x\xE4y",        FileKind::Scene, "X\xE4Y.INC"},    // a to z only
      {"c:vimo",        FileKind::Scene, "C:VIMO.INC"},
  });
  // clang-format on
}

// Directories are found only as typed here: the file's own name alone is upper-cased.
TEST(OutputFileName, DirectoriesKeepTheirCase) {
  // clang-format off
  ExpectFileNames({
      {"sub/a",         FileKind::Scene, "sub/A.INC"},
      {"sub/a",         FileKind::Raw,   "sub/A.RAW"},
      {"sub\\a",        FileKind::Scene, "sub\\A.INC"},
      {"a\\b/cd",       FileKind::Scene, "a\\b/CD.INC"},
      {"a/b\\cd",       FileKind::Scene, "a/b\\CD.INC"},
      {"Sub/d/x",       FileKind::Scene, "Sub/d/X.INC"},
      {"s/my d",        FileKind::Scene, "s/MY D.INC"},
      {"/tmp/v",        FileKind::Scene, "/tmp/V.INC"},
      {"../up",         FileKind::Raw,   "../UP.RAW"},
  });
  // clang-format on
}

// The directories count towards the 8 characters.
TEST(OutputFileName, DirectoriesInTheCut) {
  // clang-format off
  ExpectFileNames({
      {"Sub/d/xyzw",    FileKind::Scene, "Sub/d/XY.INC"},
      {"Sub/dir/x",     FileKind::Scene, "Sub/dir/.INC"},  // nothing of the name is left
      {"sub/",          FileKind::Scene, "sub/.INC"},
      {"verylongdir/x", FileKind::Scene, "VERYLONG.INC"},  // the cut falls before the separator
  });
  // clang-format on
}

// The scene beside the include file: the extension replaced, in its case.
TEST(SceneFileName, TheIncludesNameWithThePovExtension) {
  const struct {
    const char* include;
    const char* scene;
  } cases[] = {
      // clang-format off
      {"VIMO.INC",         "VIMO.POV"},
      {"sub/TOWER.INC",    "sub/TOWER.POV"},
      {"sub\\A.INC",       "sub\\A.POV"},
      {"out/tower.inc",    "out/tower.pov"},
      {"Tower.Inc",        "Tower.pov"},     // the extension's case, not the name's
      {"dome.INC",         "dome.POV"},
      {"x",                "x.pov"},         // no extension: the name's case
      {"X",                "X.POV"},
      {"2",                "2.POV"},
      {"a.b/NAME",         "a.b/NAME.POV"},  // a dot in a directory is no extension
      {".hidden",          ".pov"},          // a name holds one dot at most
      {"sub/.INC",         "sub/.POV"},
      {"VIMO.POV",         "VIMO.POV"},      // the same name: refused by the command line
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(SceneFileName(c.include), c.scene) << c.include;
}

// The assembly sheet beside any of the structure's files, by the same rule.
TEST(SheetFileName, TheStructuresNameWithTheSvgExtension) {
  const struct {
    const char* structure;
    const char* sheet;
  } cases[] = {
      // clang-format off
      {"VIMO.INC",       "VIMO.SVG"},
      {"VIMO.OBJ",       "VIMO.SVG"},
      {"sub/tower.glb",  "sub/tower.svg"},
      {"Tower.Raw",      "Tower.svg"},
      {"x",              "x.svg"},
      {"x.svg",          "x.svg"},       // the same name: refused by the command line
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(SheetFileName(c.structure), c.sheet) << c.structure;
}

}  // namespace
}  // namespace varlok
