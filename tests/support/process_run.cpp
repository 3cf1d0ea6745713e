#include "support/process_run.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace varlok::test {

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
  TempDirectory inputDir;
  const fs::path inputPath = inputDir.path() / "stdin";
  {
    std::ofstream in(inputPath, std::ios::binary);
    in << input;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inputPath.c_str(), O_RDONLY);
    if (in < 0) _exit(201);
    dup2(in, 0);
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (options.user) {
      const passwd* entry = getpwuid(*options.user);
      if (setgid(entry ? entry->pw_gid : *options.user) != 0 || setuid(*options.user) != 0) _exit(203);
    }
    if (chdir(dir.c_str()) != 0) _exit(201);
    if (options.fileSizeLimit) {
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execl(VARLOK_BINARY, VARLOK_BINARY, static_cast<char*>(nullptr));
    _exit(202);
  }
  close(pipeFds[1]);
  ProcessResult result;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) result.files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return result;
}

ProcessResult RunVarlok(const std::string& input, const ProcessOptions& options) {
  TempDirectory dir;
  return RunVarlokIn(dir.path(), input, options);
}

}  // namespace varlok::test
