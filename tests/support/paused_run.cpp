/*
 * Starts the built program in a child that first enters the given directory, numbers the child's
 * stops for the caller, and hands back the finished run as an ArgumentRunResult.
 */
#include "support/paused_run.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "support/child_run.h"

namespace varlok::test {

ArgumentRunResult RunPausedBetweenBlocks(const std::filesystem::path& dir,
                                         const std::vector<std::string>& arguments,
                                         const std::function<void(int)>& atStop) {
  const Command command(VARLOK_BINARY, arguments, {{"VARLOK_TEST_PAUSE_BETWEEN_BLOCKS", "1"}});
  int stops = 0;
  ChildOptions options;
  options.whenStopped = [&](ChildProcess&) { atStop(++stops); };
  const ChildRun run = RunInChild(
      [&] {
        // Statuses 120 and 121 mark a failed chdir and an Exec that came back.
        if (::chdir(dir.c_str()) != 0) return 120;
        command.Exec();
        return 121;
      },
      options);
  EXPECT_FALSE(run.timedOut) << "the run did not end";
  return {run.exited, run.status, run.timedOut, run.out, run.err};
}

}  // namespace varlok::test
