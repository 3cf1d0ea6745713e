#pragma once
// Expecting a fatal error: the run ends through FatalError, which throws a
// RunEnded; the test sees its number and site without the process exiting.
//
//   EXPECT_RUN_ENDS(BuildRingProfile(params, degToRad, profile),
//                   ErrorNumber::DivisionByZero, ShapeSite::VerticalZero);

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "base/fatal_error.h"
#include "shape/shape_sites.h"
#include "support/run_end_of.h"

namespace varlok::test {

// A site as a report row shows it: "0003:0002".
inline std::string SiteText(FatalSite site) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(site.segment),
                static_cast<unsigned>(site.offset));
  return text;
}

inline ::testing::AssertionResult RunEndsWith(const std::optional<RunEnded>& ended, uint16_t number,
                                              FatalSite site) {
  const std::string expected = "error " + std::to_string(number) + " at " + SiteText(site);
  if (!ended) return ::testing::AssertionFailure() << "the run went on; expected " << expected;
  if (ended->number() != number || !(ended->site() == site)) {
    return ::testing::AssertionFailure() << "ended with error " << ended->number() << " at "
                                         << SiteText(ended->site()) << "; expected " << expected;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace varlok::test

#define EXPECT_RUN_ENDS(expr, number, site) \
  EXPECT_TRUE(::varlok::test::RunEndsWith(::varlok::test::RunEndOf([&] { (void)(expr); }), (number), (site)))
#define ASSERT_RUN_ENDS(expr, number, site) \
  ASSERT_TRUE(::varlok::test::RunEndsWith(::varlok::test::RunEndOf([&] { (void)(expr); }), (number), (site)))
