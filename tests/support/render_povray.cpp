/*
 * Finds POV-Ray, runs it in a child process and turns what it leaves behind, a log and a PPM
 * picture, into a PovrayResult. RenderScene is the way in: it clears the old picture, waits for
 * the child, then reads the log and decodes the picture if there is one. The PovrayResult methods
 * search the log text alone, so they work on a failed render too.
 */
#include "support/render_povray.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "support/child_run.h"
#include "support/file_text.h"

namespace varlok::test {

namespace fs = std::filesystem;

std::optional<fs::path> FindPovray() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty entry in PATH means the current directory to a shell; it is passed over here.
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / "povray";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

namespace {

// Reads the next header number of a PPM, skipping blanks and comments.
std::optional<long> HeaderNumber(std::string_view bytes, std::size_t& at) {
  while (at < bytes.size()) {
    const unsigned char c = bytes[at];
    if (c == '#') {
      while (at < bytes.size() && bytes[at] != '\n') ++at;
    } else if (std::isspace(c)) {
      ++at;
    } else {
      break;
    }
  }
  long value = 0;
  const std::size_t start = at;
  // The bound stops the number at seven digits: 999999 may still grow to 9999999, which fits an
  // int, and width times height times 6 bytes then fits a 64-bit size.
  while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at])) && value < 1'000'000) {
    value = value * 10 + (bytes[at] - '0');
    ++at;
  }
  if (at == start) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RgbImage> DecodePpm(std::string_view bytes) {
  if (bytes.substr(0, 2) != "P6") return std::nullopt;
  std::size_t at = 2;
  const auto width = HeaderNumber(bytes, at);
  const auto height = HeaderNumber(bytes, at);
  const auto maxValue = HeaderNumber(bytes, at);
  if (!width || !height || !maxValue || *width <= 0 || *height <= 0 || *maxValue <= 0 || *maxValue > 65535) {
    return std::nullopt;
  }
  // Just one blank is taken here, since the first sample may itself have the value of a blank,
  // such as 10 or 32.
  if (at >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[at]))) return std::nullopt;
  ++at;  // the one blank that ends the header
  const std::size_t sampleBytes = *maxValue > 255 ? 2 : 1;
  const std::size_t count = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height);
  // The size must match exactly, and is checked before the resize, so a header that claims a huge
  // picture without its bytes allocates nothing.
  if (bytes.size() - at != count * 3 * sampleBytes) return std::nullopt;
  RgbImage image;
  image.width = static_cast<int>(*width);
  image.height = static_cast<int>(*height);
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
      const std::size_t offset = at + (i * 3 + channel) * sampleBytes;
      // Samples of two bytes come high byte first.
      const long sample = sampleBytes == 2 ? (static_cast<unsigned char>(bytes[offset]) << 8) |
                                                 static_cast<unsigned char>(bytes[offset + 1])
                                           : static_cast<unsigned char>(bytes[offset]);
      // With a maximum of 15, a sample of 7 becomes 7 * 255 / 15 = 119; with 255 it stays as it
      // is.
      image.pixels[i][channel] =
          static_cast<uint8_t>(*maxValue == 65535 ? sample >> 8 : sample * 255 / *maxValue);
    }
  }
  return image;
}

bool PovrayResult::ParseError() const {
  // POV-Ray names some refusals a "Possible Parse Error" (a degenerate
  // cylinder among them) before its "Fatal error in parser"; the scenes here
  // give no cause for the one harmless kind, a missing assumed_gamma.
  return log.find("Parse Error") != std::string::npos || log.find("Fatal error") != std::string::npos;
}

std::optional<long> PovrayResult::ParsedObjects() const {
  // The capital F keeps this pattern from matching inside "Infinite Objects:".
  static const std::regex finite(R"(Finite Objects:\s*(\d+))");
  static const std::regex infinite(R"(Infinite Objects:\s*(\d+))");
  std::smatch finiteMatch;
  std::smatch infiniteMatch;
  if (!std::regex_search(log, finiteMatch, finite) || !std::regex_search(log, infiniteMatch, infinite)) {
    return std::nullopt;
  }
  return std::stol(finiteMatch[1]) + std::stol(infiniteMatch[1]);
}

int PovrayResult::DegenerateTriangles() const {
  int count = 0;
  for (std::size_t at = log.find("Degenerate triangle"); at != std::string::npos;
       at = log.find("Degenerate triangle", at + 1)) {
    ++count;
  }
  return count;
}

std::string PovrayResult::ErrorLines() const {
  std::stringstream lines(log);
  std::string line;
  std::string picked;
  int kept = 0;
  while (std::getline(lines, line) && kept < 20) {
    if (line.find("Error") != std::string::npos || line.find("error") != std::string::npos ||
        line.find("Warning:") != std::string::npos) {
      picked += line + "\n";
      ++kept;
    }
  }
  return picked;
}

PovrayResult RenderScene(const fs::path& povray, const fs::path& dir, const std::string& sceneFile, int width,
                         int height) {
  const fs::path picture = dir / "render.ppm";
  const fs::path logPath = dir / "povray.log";
  std::error_code ignored;
  // A picture left from an earlier render would otherwise pass for this one's when POV-Ray writes
  // none.
  fs::remove(picture, ignored);
  const std::string input = "+I" + sceneFile;
  // The bare file name is enough, as the child changes into dir first.
  const std::string output = "+O" + picture.filename().string();
  const std::string widthOption = "+W" + std::to_string(width);
  const std::string heightOption = "+H" + std::to_string(height);
  // -D no display, -V no progress lines, -P no pause, +FP a PPM picture,
  // -A no anti-aliasing, +WT2 two render threads as tests run side by side.
  const Command render(povray.string(),
                       {input, output, widthOption, heightOption, "-D", "-V", "-P", "+FP", "-A", "+WT2"});
  ChildOptions options;
  options.timeLimit = kRenderLimit;
  const ChildRun end = RunInChild(
      [&] {
        // Opened before the chdir, because a relative logPath counts from the caller's directory.
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0 || chdir(dir.c_str()) != 0) return 201;
        // Both streams share one open file and its offset, so neither overwrites the other.
        dup2(log, 1);
        dup2(log, 2);
        render.Exec();
        // Reached only if Exec returns, so 202 marks a POV-Ray that did not start, and 201 a log
        // or directory that could not be opened.
        return 202;
      },
      options);
  if (end.timedOut) {
    ADD_FAILURE() << "POV-Ray was still rendering " << sceneFile << " after " << kRenderLimit.count() << " s";
  }
  PovrayResult result;
  result.exited = end.exited;
  result.status = end.status;
  result.log = ReadFile(logPath);
  if (fs::exists(picture)) result.image = DecodePpm(ReadFile(picture));
  return result;
}

}  // namespace varlok::test
