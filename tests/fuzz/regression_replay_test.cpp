// Every saved fuzz input, the seeds and the inputs that once failed, run
// again through its target's body: fuzz/seeds/<target>/* and
// fuzz/regressions/<target>/*.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/fuzz_check.h"
#include "support/fuzz_dialogue.h"
#include "support/fuzz_format.h"
#include "support/fuzz_keys.h"
#include "support/fuzz_options.h"
#include "support/fuzz_reply.h"
#include "support/fuzz_request.h"
#include "support/fuzz_structure.h"

namespace varlok::fuzz {
namespace {

namespace fs = std::filesystem;

using Target = int (*)(const uint8_t*, std::size_t);

const std::map<std::string, Target>& Targets() {
  static const std::map<std::string, Target> targets = {
      {"reply", FuzzReply}, {"format", FuzzFormat},       {"dialogue", FuzzDialogue},
      {"keys", FuzzKeys},   {"structure", FuzzStructure}, {"options", FuzzOptions},
      {"request", FuzzRequest},
  };
  return targets;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs every file under fuzz/<kind>/<target>/; gives the count per target.
std::map<std::string, int> Replay(const std::string& kind) {
  std::map<std::string, int> counts;
  const fs::path root = fs::path(VARLOK_SOURCE_DIR) / "fuzz" / kind;
  if (!fs::exists(root)) return counts;
  for (const fs::directory_entry& directory : fs::directory_iterator(root)) {
    if (!directory.is_directory()) continue;
    const std::string name = directory.path().filename().string();
    const auto target = Targets().find(name);
    if (target == Targets().end()) {
      ADD_FAILURE() << "no fuzz target named " << name << " for " << directory.path();
      continue;
    }
    for (const fs::directory_entry& file : fs::directory_iterator(directory.path())) {
      if (!file.is_regular_file()) continue;
      const std::vector<uint8_t> bytes = ReadBytes(file.path());
      try {
        target->second(bytes.data(), bytes.size());
      } catch (const FuzzFailure& failure) {
        ADD_FAILURE() << file.path() << ": " << failure.what();
      }
      ++counts[name];
    }
  }
  return counts;
}

// The seeds give every target inputs to replay; a directory named after no
// target is a mistake.
TEST(FuzzReplay, SavedInputsOfEveryTarget) {
  std::map<std::string, int> counts = Replay("seeds");
  for (const auto& [name, count] : Replay("regressions")) counts[name] += count;
  for (const auto& [name, target] : Targets()) {
    EXPECT_GT(counts[name], 0) << "no saved inputs for the " << name << " target";
  }
}

}  // namespace
}  // namespace varlok::fuzz
