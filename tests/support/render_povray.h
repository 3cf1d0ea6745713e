#pragma once
// Renders a scene with the installed POV-Ray, headless, and reads the picture
// back: what a user does with the files varlok writes.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlok::test {

// The povray executable on PATH, if there is one.
std::optional<std::filesystem::path> FindPovray();

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::array<uint8_t, 3>> pixels;  // row by row from the top, 8 bits a channel

  const std::array<uint8_t, 3>& At(int x, int y) const { return pixels[y * width + x]; }
};

// Decodes a binary PPM (P6) picture, comments in its header allowed; samples
// are scaled to 8 bits (those of 16 bits keep their high byte). Nothing when
// the bytes are no such picture.
std::optional<RgbImage> DecodePpm(std::string_view bytes);

struct PovrayResult {
  bool exited = false;
  int status = -1;  // exit status, or the signal number
  std::string log;  // everything POV-Ray wrote to its standard output and error
  std::optional<RgbImage> image;

  bool ParseError() const;  // the log names a "Parse Error" (a "Possible" one too) or a "Fatal error"
  // The scene's objects as POV-Ray counted them after parsing (finite plus
  // infinite, light sources not included), when the log holds its statistics.
  std::optional<long> ParsedObjects() const;
  int DegenerateTriangles() const;  // "Degenerate triangle" warnings
  std::string ErrorLines() const;   // the log's error and warning lines, for failure messages
};

// The time one render may take; a render still going then is killed and fails the test.
inline constexpr std::chrono::seconds kRenderLimit{300};

// Renders dir/sceneFile with POV-Ray working in dir (where the scene's
// includes are found) into a width x height PPM picture, without display,
// anti-aliasing or a pause, within kRenderLimit.
PovrayResult RenderScene(const std::filesystem::path& povray, const std::filesystem::path& dir,
                         const std::string& sceneFile, int width, int height);

}  // namespace varlok::test
