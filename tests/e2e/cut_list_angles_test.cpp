// Every angle of one run in its three forms: text, CSV and JSON list the
// connectors' links (fromAxis, turn, endAngle), the end angles and the
// dihedrals, the pane kinds' corners and the flat cells' corners in the same
// order. CSV and JSON carry each in full, the same double; the text prints
// each to two decimals, its rounding: within 0.005 of the full value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/argument_run.h"
#include "support/json_value.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

using test::JsonValue;

std::string ListOf(const std::vector<std::string>& structure, const char* form) {
  test::TempDirectory dir;
  std::vector<std::string> arguments = structure;
  arguments.insert(arguments.end(), {"--quiet", form});
  const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), arguments);
  EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
  return run.out;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbers, in order, of a list of texts each of two decimals, as
// "135.00, 90.00"; a number of another shape is a failure.
void TakeHundredths(const std::string& list, std::vector<double>& angles) {
  static const std::regex number(R"(^-?\d+\.\d\d$)");
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty() && item.front() == ' ') item.erase(0, 1);
    EXPECT_TRUE(std::regex_match(item, number)) << "\"" << item << "\"";
    angles.push_back(std::strtod(item.c_str(), nullptr));
  }
}

std::vector<double> TextAngles(const std::string& text) {
  static const std::regex link(R"(^ +[A-Z]+  fromAxis (\S+)  turn (\S+)  endAngle (\S+)$)");
  static const std::regex group(R"(^  [A-Z]+  angle (\S+)  count \d+$)");
  static const std::regex corners(R"(^  [PQ]\d+  .*  corners (.+)$)");
  std::vector<double> angles;
  std::smatch match;
  for (const std::string& line : LinesOf(text)) {
    if (std::regex_match(line, match, link)) {
      TakeHundredths(match[1].str() + "," + match[2].str() + "," + match[3].str(), angles);
    } else if (std::regex_match(line, match, group) || std::regex_match(line, match, corners)) {
      TakeHundredths(match[1], angles);
    }
  }
  return angles;
}

std::vector<double> CsvAngles(const std::string& csv) {
  std::vector<double> angles;
  for (const std::string& line : LinesOf(csv)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    if (line.ends_with(",")) fields.emplace_back();
    if (fields.size() != 11) {
      ADD_FAILURE() << "not 11 fields: " << line;
      continue;
    }
    const std::string& element = fields[0];
    if (element == "connector link") {
      for (int i = 8; i < 11; ++i) angles.push_back(std::strtod(fields[i].c_str(), nullptr));
    } else if (element == "end angle" || element == "dihedral" || element == "pane edge" ||
               element == "quadrilateral side") {
      angles.push_back(std::strtod(fields[10].c_str(), nullptr));
    }
  }
  return angles;
}

std::vector<double> JsonAngles(const JsonValue& json) {
  std::vector<double> angles;
  for (const JsonValue& kind : json["connectors"].items) {
    for (const JsonValue& link : kind["links"].items) {
      for (const char* name : {"fromAxis", "turn", "endAngle"}) angles.push_back(link[name].number);
    }
  }
  for (const char* list : {"endAngles", "dihedrals"}) {
    for (const JsonValue& group : json[list].items) angles.push_back(group["angle"].number);
  }
  for (const char* list : {"panes", "quadrilaterals"}) {
    for (const JsonValue& kind : json[list].items) {
      for (const JsonValue& corner : kind["angles"].items) angles.push_back(corner.number);
    }
  }
  return angles;
}

struct Case {
  const char* name;
  std::vector<std::string> structure;
};

class CutListAnglesTest : public ::testing::TestWithParam<Case> {};

TEST_P(CutListAnglesTest, TextIsTheRoundingOfTheFullValueCsvAndJsonCarry) {
  const std::vector<std::string>& structure = GetParam().structure;
  const std::optional<JsonValue> json = test::ParseJson(ListOf(structure, "--cut-list=json"));
  ASSERT_TRUE(json.has_value());
  const std::vector<double> full = JsonAngles(*json);
  const std::vector<double> csv = CsvAngles(ListOf(structure, "--cut-list=csv"));
  const std::vector<double> text = TextAngles(ListOf(structure, "--cut-list"));
  ASSERT_GT(full.size(), 0u);
  ASSERT_EQ(csv.size(), full.size());
  ASSERT_EQ(text.size(), full.size());
  long unround = 0;  // angles the text's two decimals do not hold
  for (std::size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(csv[i], full[i]) << "angle " << i;
    // Half a hundredth, and the product's rounding in double.
    EXPECT_LE(std::fabs(text[i] - full[i]), 0.005 + 1e-12)
        << "angle " << i << ": " << text[i] << ", " << full[i];
    if (std::fabs(std::round(full[i] * 100) - full[i] * 100) > 1e-6) ++unround;
  }
  EXPECT_GT(unround, 0) << "every angle a whole hundredth: the JSON's are not in full";
}

// A square lattice with its flat cells in millimetres, an elliptical dome of
// many kinds, a column of triangles and a geodesic dome cut below its equator.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Structures, CutListAnglesTest, ::testing::Values(
    Case{"SixMetreDome", {"--x-radius", "3000", "--z-radius", "3000", "--height", "3000", "--rings", "6",
                          "--sectors", "12", "--unit", "mm", "--hub-offset", "40"}},
    Case{"EllipticalDome", {"--x-radius", "8", "--z-radius", "4", "--height", "6", "--rings", "12", "--sectors", "20"}},
    Case{"TriangleColumn", {"--column", "--lattice", "triangle"}},
    Case{"Geodesic3VFiveEighths", {"--geodesic", "3", "--fraction", "5/8"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
}  // namespace varlok
