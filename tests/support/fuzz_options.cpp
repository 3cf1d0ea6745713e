#include "support/fuzz_options.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_line.h"
#include "app/option_run.h"
#include "support/fuzz_check.h"
#include "support/temp_directory.h"

namespace varlok::fuzz {
namespace {

namespace fs = std::filesystem;

// One argument a line; the text after the last line end is one more when
// there is any.
std::vector<std::string> Arguments(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) {
      arguments.emplace_back(bytes.substr(start));
      break;
    }
    arguments.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

// Whether a path stays below the current directory: not absolute, no "..",
// with either separator the program takes.
bool StaysBelow(const std::string& path) {
  if (path.starts_with('/') || path.starts_with('\\')) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find_first_of("/\\", start);
    if (path.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) {
      return false;
    }
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// Whether the line is one to run: a refusal, help and version always; a run
// when its files stay in the directory and its structure is small.
bool WorthRunning(const std::vector<std::string>& arguments) {
  const CommandLine line = ReadCommandLine(arguments);
  if (line.kind != CommandLine::Run) return true;
  const StructureParams& params = line.request.params;
  if (static_cast<long>(params.verticalSections) * params.horizontalSections > kMostSections) return false;
  if (params.geodesic) {
    // Faces times frequency squared triangles: as many as a lattice's two a section.
    const long faces = params.geodesic->polyhedron == Polyhedron::Icosahedron ? 20 : 8;
    const long frequency = params.geodesic->frequency;
    if (faces * frequency * frequency > 2L * kMostSections) return false;
  }
  return StaysBelow(line.request.outputPath) && StaysBelow(line.request.scenePath);
}

// Standard output and standard error go to files in memory for the length of
// the scope, and are read back.
class CapturedStreams {
 public:
  CapturedStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int stream : {1, 2}) {
      saved_[stream - 1] = ::dup(stream);
      files_[stream - 1] = ::memfd_create(stream == 1 ? "stdout" : "stderr", MFD_CLOEXEC);
      Expect(saved_[stream - 1] >= 0 && files_[stream - 1] >= 0, "cannot capture the standard streams");
      ::dup2(files_[stream - 1], stream);
    }
  }
  ~CapturedStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int stream : {1, 2}) {
      ::dup2(saved_[stream - 1], stream);
      ::close(saved_[stream - 1]);
      ::close(files_[stream - 1]);
    }
  }
  CapturedStreams(const CapturedStreams&) = delete;
  CapturedStreams& operator=(const CapturedStreams&) = delete;

  std::string Out() { return Read(0); }
  std::string Err() { return Read(1); }

 private:
  std::string Read(int index) {
    std::fflush(index == 0 ? stdout : stderr);
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(files_[index], buffer, sizeof buffer, at);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
    return text;
  }

  int saved_[2] = {-1, -1};
  int files_[2] = {-1, -1};
};

// The process's working directory moved into dir for the length of the scope.
class WorkingIn {
 public:
  explicit WorkingIn(const fs::path& dir) : saved_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Expect(saved_ >= 0 && ::chdir(dir.c_str()) == 0, "cannot move into a directory of its own");
  }
  ~WorkingIn() {
    if (saved_ < 0) return;
    if (::fchdir(saved_) != 0) std::perror("fchdir");
    ::close(saved_);
  }
  WorkingIn(const WorkingIn&) = delete;
  WorkingIn& operator=(const WorkingIn&) = delete;

 private:
  int saved_;
};

// Every entry below dir, by its path from there.
std::vector<std::string> EntriesBelow(const fs::path& dir) {
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    entries.push_back(fs::relative(entry.path(), dir).string());
  }
  return entries;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "\"" : " \"") + Escaped(text) + "\"";
  return joined;
}

}  // namespace

int FuzzOptions(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = Arguments(data, size);
  // No argument at all is the dialogue, which the dialogue target covers.
  if (arguments.empty() || !WorthRunning(arguments)) return 0;
  test::TempDirectory dir;
  int status = -1;
  std::string out;
  std::string err;
  {
    WorkingIn working(dir.path());
    CapturedStreams streams;
    status = RunCommandLine(arguments);
    out = streams.Out();
    err = streams.Err();
  }
  const std::vector<std::string> entries = EntriesBelow(dir.path());
  const auto describe = [&](const std::string& what) {
    return [&, what] {
      return what + " for " + Joined(arguments) + ": status " + std::to_string(status) +
             ", standard error \"" + Escaped(err) + "\", files " + Joined(entries);
    };
  };
  Expect(status == 0 || status == 1 || status == 2, describe("a status other than 0, 1 or 2"));
  for (const std::string& entry : entries) {
    Expect(entry.find(".varlok-") == std::string::npos, describe("a temporary file left behind"));
  }
  if (status == 2) {
    Expect(entries.empty(), describe("a refused line created a file"));
    Expect(out.empty(), describe("a refused line wrote to standard output"));
    const std::size_t lineEnd = err.find('\n');
    Expect(err.starts_with("varlok: ") && lineEnd != std::string::npos &&
               err.substr(lineEnd + 1) == "Try 'varlok --help' for more information.\n",
           describe("a refusal not one \"varlok: \" line and the pointer to --help"));
  } else if (status == 1) {
    Expect(err.starts_with("varlok: ") && err.ends_with('\n'), describe("a failed run that says nothing"));
  } else {
    // With --output - the summary goes to standard error, so the file is all
    // of standard output; so it does when a printed cut list is.
    const RunRequest request = ReadCommandLine(arguments).request;
    const bool listPrinted = request.cutList && *request.cutList != CutListForm::Svg;
    if (!request.toStandardOutput && listPrinted && !request.quiet) {
      Expect(err.starts_with("Elements Generated:") && err.find('\n') == err.size() - 1,
             describe("a printed cut list with more than the summary on standard error"));
    } else if (!request.toStandardOutput) {
      Expect(err.empty(), describe("a complete run that wrote to standard error"));
    }
  }
  return 0;
}

}  // namespace varlok::fuzz
