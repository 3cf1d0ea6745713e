// Board plans from cases worked by hand (an exact fit, the kerf between cuts
// and not after the last, a set that first-fit decreasing packs into one
// piece too many), the cut past the stock, and a large plan checked by the
// test's own count, fit and first fit, one cut at a time.

#include "analysis/board_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace varlok {
namespace {

// A pattern as "count × labels", the labels as letters from 0 = A.
std::vector<std::string> PatternsOf(const BoardPlan& plan) {
  std::vector<std::string> texts;
  for (const BoardPattern& pattern : plan.patterns) {
    std::string text = std::to_string(pattern.count) + " x";
    for (const int label : pattern.cuts) text += std::string(" ") + static_cast<char>('A' + label);
    texts.push_back(text);
  }
  return texts;
}

struct PlanCase {
  const char* name;
  std::vector<BoardCut> cuts;
  double stock;
  double kerf;
  long pieces;
  long lowerBound;
  double waste;
  std::vector<std::string> patterns;
};

TEST(BoardPlan, HandWorkedPlans) {
  const PlanCase cases[] = {
      // Four halves of the stock: two pieces cut alike, nothing over.
      {"exact halves", {{0, 5, 4}}, 10, 0, 2, 2, 0, {"2 x A A"}},
      // 3 + 1 + 3 + 1 + 3 = 11 > 10: two a piece with the kerf, three without.
      {"kerf between", {{0, 3, 3}}, 10, 1, 2, 1, 11, {"1 x A A", "1 x A"}},
      {"no kerf", {{0, 3, 3}}, 10, 0, 1, 1, 1, {"1 x A A A"}},
      // 3 + .5 + 3 + .5 + 3 = 10: the kerf after the last cut is not taken.
      {"kerf exact fit", {{0, 3, 3}}, 10, 0.5, 1, 1, 1, {"1 x A A A"}},
      // First fit decreasing: 5 5 | 4 4 3 | 3; 5 + 4 + 3 = 12 twice does it in two.
      {"better than first fit", {{0, 3, 2}, {1, 4, 2}, {2, 5, 2}}, 12, 0, 2, 2, 0, {"2 x C B A"}},
      // Three pieces of A, alike, then B: the first takes two, the second the one left, the third none.
      {"a run split", {{0, 6, 3}, {1, 2, 3}}, 10, 0, 3, 3, 6, {"1 x A B B", "1 x A B", "1 x A"}},
      // Longest first whatever order they come in; the labels are the caller's.
      {"labels kept", {{7, 2, 1}, {3, 8, 1}}, 10, 0, 1, 1, 0, {"1 x D H"}},
      // The lower bound takes no kerf: 4 x 4 = 16 over 8 is 2 (with the kerfs between them 19 / 8,
      // 3), yet 4 + 1 + 4 > 8 takes a piece each.
      {"bound without kerf", {{0, 4, 4}}, 8, 1, 4, 2, 16, {"4 x A"}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BoardPlan plan = PlanBoards(c.cuts, c.stock, c.kerf);
    EXPECT_EQ(plan.stock, c.stock);
    EXPECT_EQ(plan.kerf, c.kerf);
    EXPECT_EQ(plan.pieces, c.pieces);
    EXPECT_EQ(plan.lowerBound, c.lowerBound);
    EXPECT_DOUBLE_EQ(plan.waste, c.waste);
    EXPECT_EQ(PatternsOf(plan), c.patterns);
  }
}

TEST(BoardPlan, FirstFitDecreasingAsWorkedByHand) {
  // 5 5 | 4 4 3 | 3: what the plan above improves on.
  const std::vector<BoardCut> cuts{{0, 3, 2}, {1, 4, 2}, {2, 5, 2}};
  const BoardPlan plan = FirstFitDecreasing(cuts, 12, 0);
  EXPECT_EQ(plan.pieces, 3);
  EXPECT_EQ(PatternsOf(plan), (std::vector<std::string>{"1 x C C", "1 x B B A", "1 x A"}));
}

TEST(BoardPlan, TheLongestCutPastTheStockIsNamed) {
  const std::vector<BoardCut> cuts{{0, 4, 2}, {1, 10.5, 1}, {2, 11, 3}, {3, 10, 1}};
  EXPECT_EQ(CutPastStock(cuts, 10), std::optional<std::size_t>(2));
  EXPECT_EQ(CutPastStock(cuts, 11), std::nullopt);  // a cut as long as the stock fits
  EXPECT_TRUE(FitsStock(std::vector<double>{3, 3, 3}, 10, 0.5));
  EXPECT_FALSE(FitsStock(std::vector<double>{3, 3, 3}, 9.99, 0.5));
}

// First fit decreasing one cut at a time, as a person would do it: the pieces it needs.
long FirstFitByHand(const std::vector<BoardCut>& cuts, long stock, long kerf) {
  std::vector<long> lengths;
  for (const BoardCut& cut : cuts)
    lengths.insert(lengths.end(), static_cast<std::size_t>(cut.count), static_cast<long>(cut.length));
  std::sort(lengths.rbegin(), lengths.rend());
  std::vector<long> used;  // by piece, kerfs between its cuts included
  for (const long length : lengths) {
    auto piece = std::find_if(used.begin(), used.end(), [&](long u) { return u + kerf + length <= stock; });
    if (piece == used.end()) {
      used.push_back(length);
    } else {
      *piece += kerf + length;
    }
  }
  return static_cast<long>(used.size());
}

TEST(BoardPlan, ManyCutsAreEachCutOnceOnPiecesTheyFit) {
  // Whole lengths, so that the test's sums are exact; many of each, as a large dome has.
  const long stock = 2400, kerf = 3;
  std::vector<BoardCut> cuts;
  for (int i = 0; i < 23; ++i)
    cuts.push_back({i, static_cast<double>(90 + (i * 397) % 2300), 40L + (i * 71) % 170});
  const BoardPlan plan = PlanBoards(cuts, stock, kerf);
  std::map<int, long> cut;
  long pieces = 0;
  for (const BoardPattern& pattern : plan.patterns) {
    ASSERT_GT(pattern.count, 0);
    pieces += pattern.count;
    long used = -kerf;
    for (const int label : pattern.cuts) {
      used += kerf + static_cast<long>(cuts[static_cast<std::size_t>(label)].length);
      cut[label] += pattern.count;
    }
    EXPECT_LE(used, stock);
  }
  for (const BoardCut& c : cuts) EXPECT_EQ(cut[c.label], c.count) << c.label;
  EXPECT_EQ(plan.pieces, pieces);
  EXPECT_LE(plan.pieces, FirstFitByHand(cuts, stock, kerf));
  EXPECT_EQ(FirstFitDecreasing(cuts, static_cast<double>(stock), static_cast<double>(kerf)).pieces,
            FirstFitByHand(cuts, stock, kerf));
  EXPECT_GE(BestFitDecreasing(cuts, static_cast<double>(stock), static_cast<double>(kerf)).pieces,
            plan.pieces);
}

}  // namespace
}  // namespace varlok
