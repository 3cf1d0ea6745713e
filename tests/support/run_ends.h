#pragma once
// Expecting a fatal error: the run ends through FatalError, which throws a
// RunEnded; the test sees its number and site without the process exiting.
//
//   EXPECT_RUN_ENDS(BuildRingProfile(params, degToRad, profile),
//                   ErrorNumber::DivisionByZero, ShapeSite::VerticalZero);

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/fatal_error.h"
#include "base/fatal_sites.h"

namespace varlok::test {

// The RunEnded that body ended with, or nothing when it returned.
inline std::optional<RunEnded> RunEndOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const RunEnded& ended) {
    return ended;
  }
  return std::nullopt;
}

inline ::testing::AssertionResult RunEndsWith(const std::optional<RunEnded>& ended, uint16_t number,
                                              FatalSite site) {
  if (!ended) return ::testing::AssertionFailure() << "the run went on; expected error " << number;
  if (ended->number() != number || !(ended->site() == site)) {
    return ::testing::AssertionFailure() << "ended with error " << ended->number() << " at " << std::hex
                                         << ended->site().segment << ":" << ended->site().offset
                                         << "; expected error " << std::dec << number << " at " << std::hex
                                         << site.segment << ":" << site.offset;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace varlok::test

#define EXPECT_RUN_ENDS(expr, number, site) \
  EXPECT_TRUE(::varlok::test::RunEndsWith(::varlok::test::RunEndOf([&] { (void)(expr); }), (number), (site)))
#define ASSERT_RUN_ENDS(expr, number, site) \
  ASSERT_TRUE(::varlok::test::RunEndsWith(::varlok::test::RunEndOf([&] { (void)(expr); }), (number), (site)))
