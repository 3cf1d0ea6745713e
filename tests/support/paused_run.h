#pragma once
// Runs the built varlok with arguments and its pause-between-blocks hook on:
// the run stops itself after each whole block of its file, and the test
// looks at the run's directory there, or changes it, before the run goes on.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/argument_run.h"

namespace varlok::test {

// Runs varlok in dir as RunWithArguments does; at the n-th stop (from 1)
// atStop(n) is called while the run stands stopped, and the run is then
// continued. A run still going at the time limit is killed and fails the
// current test.
ArgumentRunResult RunPausedBetweenBlocks(const std::filesystem::path& dir,
                                         const std::vector<std::string>& arguments,
                                         const std::function<void(int)>& atStop);

}  // namespace varlok::test
