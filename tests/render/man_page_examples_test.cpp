// The man page's examples, read from the page itself, run as it gives them and
// rendered by POV-Ray: every structure they write shows in the picture, its
// links and nodes as well as its panes. An example whose links and nodes are
// too thin for its size to be seen (a dome of radius 150 with the default
// link radius of .05) fails here.
//
// An example that renders a scene is rendered as it says; an include file
// with no scene of its own is rendered with the scene --scene writes for the
// same options; a raw file as one triangle for each of its lines; a dialogue's
// file must be the very file an example with options writes (the page says
// they are the same).
//
// Which pixels show which elements: the scene is rendered around the
// example's include file three times, once as written, once with the panes
// invisible and once with every union invisible (no_image keeps their
// extents, so the camera stays where it was); shadows are off in all three.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/argument_run.h"
#include "support/file_text.h"
#include "support/process_run.h"
#include "support/render_povray.h"
#include "support/render_scene.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::PovrayResult;
using test::RgbImage;
using test::TempDirectory;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPixels = kWidth * kHeight;

struct Command {
  enum Kind { Dialogue, Options, Povray } kind = Options;
  std::string input;                   // a dialogue's answers
  std::vector<std::string> arguments;  // after the program's name
  std::string text;                    // as the page gives it, for failure messages
};

using Example = std::vector<Command>;

// Roff's escapes in the examples: \- a minus, \e a backslash, \(aq a quote.
std::string Unescaped(std::string_view roff) {
  std::string text;
  for (std::size_t at = 0; at < roff.size(); ++at) {
    if (roff.substr(at).starts_with("\\-")) {
      text += '-';
      ++at;
    } else if (roff.substr(at).starts_with("\\e")) {
      text += '\\';
      ++at;
    } else if (roff.substr(at).starts_with("\\(aq")) {
      text += '\'';
      at += 3;
    } else {
      text += roff[at];
    }
  }
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

Command ParseCommand(const std::string& line) {
  Command command;
  command.text = line;
  constexpr std::string_view kPrintf = "printf '";
  if (line.starts_with(kPrintf)) {
    const std::size_t end = line.find('\'', kPrintf.size());
    EXPECT_EQ(line.substr(end), "' | varlok") << line;
    command.kind = Command::Dialogue;
    const std::string format = line.substr(kPrintf.size(), end - kPrintf.size());
    for (std::size_t at = 0; at < format.size(); ++at) {
      if (format.compare(at, 2, "\\n") == 0) {
        command.input += '\n';
        ++at;
      } else {
        command.input += format[at];
      }
    }
    return command;
  }
  std::vector<std::string> words = Words(line);
  EXPECT_FALSE(words.empty());
  if (words.empty()) return command;
  EXPECT_TRUE(words[0] == "varlok" || words[0] == "povray") << "an example of neither: " << line;
  command.kind = words[0] == "povray" ? Command::Povray : Command::Options;
  command.arguments.assign(words.begin() + 1, words.end());
  return command;
}

// Each block of lines between .nf and .fi in the EXAMPLES section is an
// example; a line ending in a backslash goes on in the next.
std::vector<Example> ManPageExamples() {
  std::istringstream page(test::ReadFile(fs::path(VARLOK_SOURCE_DIR) / "man" / "varlok.1"));
  std::vector<Example> examples;
  bool inSection = false, inBlock = false;
  std::string pending;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH")) {
      inSection = line == ".SH EXAMPLES";
      continue;
    }
    if (!inSection) continue;
    if (line == ".nf") {
      inBlock = true;
      examples.emplace_back();
    } else if (line == ".fi") {
      inBlock = false;
    } else if (inBlock && !line.starts_with(".")) {
      std::string text = Unescaped(line);
      text.erase(0, text.find_first_not_of(' '));
      pending += text;
      if (pending.ends_with('\\')) {
        pending.pop_back();
        continue;
      }
      examples.back().push_back(ParseCommand(pending));
      pending.clear();
    }
  }
  return examples;
}

bool Has(const std::vector<std::string>& arguments, std::string_view option) {
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

PovrayResult Render(const fs::path& povray, const fs::path& dir, const std::string& scene) {
  PovrayResult render = test::RenderScene(povray, dir, scene, kWidth, kHeight);
  EXPECT_TRUE(render.exited);
  EXPECT_FALSE(render.ParseError()) << render.ErrorLines();
  EXPECT_EQ(render.status, 0) << render.ErrorLines();
  EXPECT_TRUE(render.image) << "no picture of " << scene;
  return render;
}

// The pixels in which two pictures of the same size differ.
int Differing(const RgbImage& a, const RgbImage& b) {
  if (a.pixels.size() != b.pixels.size()) return 0;
  int differing = 0;
  for (std::size_t p = 0; p < a.pixels.size(); ++p) {
    int difference = 0;
    for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(a.pixels[p][c] - b.pixels[p][c]));
    differing += difference > 8 ? 1 : 0;
  }
  return differing;
}

// The unions the include file declares, in its order.
std::vector<std::string> DeclaredUnions(const std::string& include) {
  static const std::regex kDeclare("#declare ([A-Za-z_0-9]+)=");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(include.begin(), include.end(), kDeclare); it != std::sregex_iterator();
       ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// The include file at dir/includeName moved beside it, and a file of that
// name in its place that declares each union again, hidden where hide says.
void WrapUnions(const fs::path& dir, const std::string& includeName, const std::vector<std::string>& unions,
                bool hideLinksAndNodes, bool hidePanes) {
  std::ofstream include(dir / includeName, std::ios::binary | std::ios::trunc);
  include << "#include \"STRUCTURE.INC\"\n";
  for (const std::string& name : unions) {
    const bool hidden = name.ends_with("Panes") ? hidePanes : hideLinksAndNodes;
    include << "#declare " << name << " = object { " << name << (hidden ? " no_image" : "")
            << " no_shadow }\n";
  }
}

// The scene dir/scene around the include file dir/includeName shows the
// structure, and its links and nodes when it has any.
void ExpectStructureShown(const fs::path& povray, const fs::path& dir, const std::string& scene,
                          const std::string& includeName) {
  SCOPED_TRACE(scene + " around " + includeName);
  ASSERT_TRUE(fs::exists(dir / includeName));
  const std::string include = test::ReadFile(dir / includeName);
  const std::vector<std::string> unions = DeclaredUnions(include);
  ASSERT_FALSE(unions.empty()) << includeName << " declares nothing";
  fs::rename(dir / includeName, dir / "STRUCTURE.INC");
  WrapUnions(dir, includeName, unions, false, false);
  const PovrayResult shown = Render(povray, dir, scene);
  WrapUnions(dir, includeName, unions, false, true);
  const PovrayResult linksAndNodes = Render(povray, dir, scene);
  WrapUnions(dir, includeName, unions, true, true);
  const PovrayResult nothing = Render(povray, dir, scene);
  ASSERT_TRUE(shown.image && linksAndNodes.image && nothing.image);
  EXPECT_GE(Differing(*shown.image, *nothing.image), kPixels / 20) << "pixels that show the structure";
  const bool framed = std::any_of(unions.begin(), unions.end(), [](const std::string& name) {
    return name.ends_with("Links") || name.ends_with("Nodes");
  });
  // The hall's links and nodes cover some 8000 of its 76800 pixels, the
  // tower's some 5800; with the default radii the hall's cover 365.
  if (framed) {
    EXPECT_GE(Differing(*linksAndNodes.image, *nothing.image), kPixels / 40)
        << "pixels that show the links and nodes";
  }
}

// A raw file rendered as one triangle for each of its pane lines, framed by
// the box its corners span.
void ExpectRawShown(const fs::path& povray, const fs::path& dir, const std::string& rawName) {
  SCOPED_TRACE(rawName);
  std::istringstream lines(test::ReadFile(dir / rawName));
  std::string line;
  ASSERT_TRUE(std::getline(lines, line)) << "no name line";
  std::ostringstream triangles;
  test::StructureBounds bounds;
  int panes = 0;
  while (std::getline(lines, line)) {
    if (line.ends_with('\r')) line.pop_back();
    const auto values = test::ParseRawPaneLine(line);
    ASSERT_TRUE(values) << "not nine numbers: " << line;
    const auto& v = *values;
    triangles << "  triangle { <" << v[0] << ", " << v[1] << ", " << v[2] << ">, <" << v[3] << ", " << v[4]
              << ", " << v[5] << ">, <" << v[6] << ", " << v[7] << ", " << v[8] << "> }\n";
    for (int corner = 0; corner < 3; ++corner) {
      bounds.maxRadius = std::max(bounds.maxRadius, std::hypot(v[3 * corner], v[3 * corner + 2]));
      bounds.height = std::max(bounds.height, v[3 * corner + 1]);
    }
    ++panes;
  }
  ASSERT_GT(panes, 0);
  std::ofstream(dir / "raw_scene.pov", std::ios::binary)
      << test::SceneOpening() << test::FramingCameraAndLights(bounds) << "union {\n"
      << triangles.str() << "  " << test::kPanePigment << "\n}\n";
  const PovrayResult render = Render(povray, dir, "raw_scene.pov");
  ASSERT_TRUE(render.image);
  const test::PixelCensus census = test::TakeCensus(*render.image);
  EXPECT_GE(census.blue, kPixels / 20) << "pixels that show the panes";
  EXPECT_FALSE(census.touchesEdge);
}

TEST(ManPageExamples, RenderWhatTheyPromise) {
  const auto povray = test::FindPovray();
  if (!povray) GTEST_SKIP() << "povray not installed";
  const std::vector<Example> examples = ManPageExamples();
  ASSERT_GE(examples.size(), 4u) << "the man page's EXAMPLES";
  std::map<std::string, std::string> optionFiles;    // every file an example with options wrote
  std::map<std::string, std::string> dialogueFiles;  // every file a dialogue example wrote
  int rendered = 0;
  for (const Example& example : examples) {
    ASSERT_FALSE(example.empty());
    SCOPED_TRACE(example.front().text);
    TempDirectory dir;
    for (const Command& command : example) {
      if (command.kind == Command::Dialogue) {
        const test::ProcessResult run = test::RunVarlokIn(dir.path(), command.input);
        ASSERT_EQ(run.status, 0) << run.output;
        dialogueFiles.insert(run.files.begin(), run.files.end());
      } else if (command.kind == Command::Options) {
        const test::ArgumentRunResult run = test::RunWithArguments(dir.path(), command.arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (const auto& [name, bytes] : test::FilesIn(dir.path())) optionFiles[name] = bytes;
        const bool include = !Has(command.arguments, "--raw") && !Has(command.arguments, "--format");
        if (Has(command.arguments, "--raw")) {
          const auto output = std::find(command.arguments.begin(), command.arguments.end(), "--output");
          ASSERT_NE(output, command.arguments.end()) << "a raw example names its file";
          ExpectRawShown(*povray, dir.path(), *(output + 1));
          ++rendered;
        } else if (include && !Has(command.arguments, "--scene") && example.size() == 1) {
          // No scene in the example: the one --scene writes for it.
          TempDirectory framed;
          std::vector<std::string> arguments = command.arguments;
          arguments.push_back("--scene");
          ASSERT_EQ(test::RunWithArguments(framed.path(), arguments).status, 0);
          std::string scene, includeName;
          for (const auto& [name, bytes] : test::FilesIn(framed.path())) {
            (name.ends_with(".POV") ? scene : includeName) = name;
          }
          EXPECT_EQ(test::ReadFile(framed / includeName), optionFiles[includeName]);
          ExpectStructureShown(*povray, framed.path(), scene, includeName);
          ++rendered;
        }
      } else {
        // povray +ISCENE ...: the scene it names, around the include file the scene names.
        const auto input = std::find_if(command.arguments.begin(), command.arguments.end(),
                                        [](const std::string& word) { return word.starts_with("+I"); });
        ASSERT_NE(input, command.arguments.end()) << "povray without +I";
        const std::string scene = input->substr(2);
        static const std::regex kInclude("#include \"([^\"]+)\"");
        std::smatch named;
        const std::string sceneText = test::ReadFile(dir / scene);
        ASSERT_TRUE(std::regex_search(sceneText, named, kInclude)) << scene << " includes nothing";
        ExpectStructureShown(*povray, dir.path(), scene, named[1]);
        ++rendered;
      }
    }
  }
  // The dialogue's files are the ones the same structure given as options writes.
  ASSERT_FALSE(dialogueFiles.empty()) << "no dialogue example";
  for (const auto& [name, bytes] : dialogueFiles) {
    ASSERT_TRUE(optionFiles.contains(name)) << "no example with options writes " << name;
    EXPECT_TRUE(optionFiles.at(name) == bytes) << name << ": the dialogue's differs from the options'";
  }
  EXPECT_GE(rendered, 3);
}

}  // namespace
}  // namespace varlok
