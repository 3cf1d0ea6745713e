#include "support/process_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace varlok::testing_support {

namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
  char pattern[] = "/tmp/varlok-test-XXXXXX";
  path_ = mkdtemp(pattern);
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> CrlfLines(const std::string& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(file.substr(start) + "<no line end>");
      break;
    }
    lines.push_back(file.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

ProcessResult RunVarlokIn(const fs::path& dir, const std::string& input, const ProcessOptions& options) {
  if (options.prepare) options.prepare(dir);
  const fs::path inputPath = dir.parent_path() / (dir.filename().string() + ".stdin");
  const fs::path outputPath = dir.parent_path() / (dir.filename().string() + ".stdout");
  {
    std::ofstream in(inputPath, std::ios::binary);
    in << input;
  }
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inputPath.c_str(), O_RDONLY);
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || chdir(dir.c_str()) != 0) _exit(201);
    dup2(in, 0);
    dup2(out, 1);
    if (options.fileSizeLimit) {
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execl(VARLOK_BINARY, VARLOK_BINARY, static_cast<char*>(nullptr));
    _exit(202);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProcessResult result;
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.output = ReadFile(outputPath);
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) result.files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  std::error_code ignored;
  fs::remove(inputPath, ignored);
  fs::remove(outputPath, ignored);
  return result;
}

ProcessResult RunVarlok(const std::string& input, const ProcessOptions& options) {
  TempDirectory dir;
  return RunVarlokIn(dir.path(), input, options);
}

}  // namespace varlok::testing_support
