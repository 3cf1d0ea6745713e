#pragma once
// The boards to buy: every cut packed into pieces of one stock length, a saw
// kerf between each two cuts of a piece (none after its last: the rest of the
// piece is offcut). First-fit decreasing, then best-fit decreasing and a
// greedy search for full patterns, the plan of fewest pieces kept (first-fit
// decreasing where they tie). Each works on runs of pieces cut alike, not on
// single cuts, so that 100,000 cuts in a few hundred lengths take no longer
// than their lengths do.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace varlok {

// A length to cut, count times; label is the caller's own (the cut list's A, B, ...).
struct BoardCut {
  int label;
  double length;
  long count;
};

struct BoardPattern {
  long count;             // pieces cut alike
  std::vector<int> cuts;  // the labels cut from each, longest first
};

struct BoardPlan {
  double stock = 0;
  double kerf = 0;
  long pieces = 0;
  // No packing needs fewer: the cuts' total (without kerf) over the stock, rounded up.
  long lowerBound = 0;
  double waste = 0;  // stock times pieces less the cuts' total: offcuts and kerf
  std::vector<BoardPattern> patterns;
};

// Whether these lengths fit one piece: each cut with a kerf after every cut but the last.
bool FitsStock(std::span<const double> lengths, double stock, double kerf);

// The first (longest) cut that no piece holds, if any.
std::optional<std::size_t> CutPastStock(std::span<const BoardCut> cuts, double stock);

// Every cut packed into pieces of stock; each cut must fit one (CutPastStock).
BoardPlan PlanBoards(std::span<const BoardCut> cuts, double stock, double kerf);

// The plans the choice is made from, each on its own: for comparison.
BoardPlan FirstFitDecreasing(std::span<const BoardCut> cuts, double stock, double kerf);
BoardPlan BestFitDecreasing(std::span<const BoardCut> cuts, double stock, double kerf);
BoardPlan FullestPatterns(std::span<const BoardCut> cuts, double stock, double kerf);

}  // namespace varlok
