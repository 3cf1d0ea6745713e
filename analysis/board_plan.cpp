#include "analysis/board_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace varlok {
namespace {

// A piece's length taken so far: its cuts, each after the kerf that follows
// the one before, added in that order wherever a piece is measured, so that
// every measure of one piece gives the same bits. An empty piece stands at
// -kerf: its first cut then adds kerf and length to land on the length.
bool TakesAnother(double used, double kerf, double length, double stock) {
  return used + kerf + length <= stock;
}

// The cuts longest first, those of one length in the order they came: what
// every plan works through.
std::vector<std::size_t> LongestFirst(std::span<const BoardCut> cuts) {
  std::vector<std::size_t> order(cuts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return cuts[a].length > cuts[b].length; });
  return order;
}

// Pieces cut alike: the cuts (as places in the caller's list) of each.
struct Run {
  long pieces;
  std::vector<std::size_t> cuts;
  double used;
};

double CutTotal(std::span<const BoardCut> cuts) {
  double total = 0;
  for (const BoardCut& cut : cuts) total += cut.length * static_cast<double>(cut.count);
  return total;
}

// Patterns in order, cut by cut. Compared element by element: the library's
// own order for vectors of whole numbers goes through memcmp on a big-endian
// machine, which GCC 12 wrongly warns of there.
struct CutsBefore {
  bool operator()(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](std::size_t x, std::size_t y) { return x < y; });
  }
};

// The plan the runs make: equal patterns as one, in the order they first come.
BoardPlan PlanOf(std::span<const BoardCut> cuts, const std::vector<Run>& runs, double stock, double kerf) {
  BoardPlan plan;
  plan.stock = stock;
  plan.kerf = kerf;
  const double total = CutTotal(cuts);
  plan.lowerBound = static_cast<long>(std::ceil(total / stock));
  std::map<std::vector<std::size_t>, std::size_t, CutsBefore> seen;
  for (const Run& run : runs) {
    if (run.pieces == 0 || run.cuts.empty()) continue;
    plan.pieces += run.pieces;
    const auto [at, added] = seen.emplace(run.cuts, plan.patterns.size());
    if (!added) {
      plan.patterns[at->second].count += run.pieces;
      continue;
    }
    BoardPattern pattern{run.pieces, {}};
    pattern.cuts.reserve(run.cuts.size());
    for (const std::size_t cut : run.cuts) pattern.cuts.push_back(cuts[cut].label);
    plan.patterns.push_back(std::move(pattern));
  }
  plan.waste = stock * static_cast<double>(plan.pieces) - total;
  return plan;
}

// How many more of length one piece of run takes, at most left: at least one where it takes any.
long TakenBy(const Run& run, double length, long left, double stock, double kerf) {
  long taken = 0;
  for (double used = run.used; taken < left && TakesAnother(used, kerf, length, stock); ++taken)
    used = used + kerf + length;
  return taken;
}

// Run with taken more of cut added, its used length grown as each is.
Run Grown(const Run& run, long pieces, std::size_t cut, long taken, double length, double kerf) {
  Run grown{pieces, run.cuts, run.used};
  for (long i = 0; i < taken; ++i) {
    grown.cuts.push_back(cut);
    grown.used = grown.used + kerf + length;
  }
  return grown;
}

enum class Choice { FirstFit, BestFit };

// Each length in turn, longest first, put into the pieces that take it: the
// first that do, or the fullest; each such piece takes as many as it holds
// (the cuts of one length come one after another, and a piece that takes one
// is still the first, or the fullest, that takes the next). Pieces of one run
// are alike, so a run takes its cuts at once, split where its last piece
// taking any takes fewer; what no piece takes starts new pieces.
// counts: how many of each cut are to be cut.
std::vector<Run> FitRuns(std::span<const BoardCut> cuts, const std::vector<long>& counts, double stock,
                         double kerf, Choice choice) {
  std::vector<Run> runs;
  for (const std::size_t cut : LongestFirst(cuts)) {
    const double length = cuts[cut].length;
    long left = counts[cut];
    if (left <= 0) continue;
    std::vector<std::size_t> takers;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      if (TakesAnother(runs[r].used, kerf, length, stock)) takers.push_back(r);
    }
    if (choice == Choice::BestFit) {
      std::stable_sort(takers.begin(), takers.end(),
                       [&](std::size_t a, std::size_t b) { return runs[a].used > runs[b].used; });
    }
    // By run: the runs it becomes, in its place.
    std::map<std::size_t, std::vector<Run>> parts;
    for (const std::size_t r : takers) {
      if (left == 0) break;
      const Run& run = runs[r];
      const long taken = TakenBy(run, length, left, stock, kerf);
      const long full = std::min(run.pieces, left / taken);
      left -= full * taken;
      std::vector<Run>& into = parts[r];
      into.push_back(Grown(run, full, cut, taken, length, kerf));
      long unchanged = run.pieces - full;
      if (unchanged > 0 && left > 0) {
        // left is now fewer than one piece takes: one piece takes them all.
        into.push_back(Grown(run, 1, cut, left, length, kerf));
        left = 0;
        --unchanged;
      }
      if (unchanged > 0) into.push_back({unchanged, run.cuts, run.used});
    }
    if (!parts.empty()) {
      std::vector<Run> next;
      next.reserve(runs.size() + 2 * parts.size());
      for (std::size_t r = 0; r < runs.size(); ++r) {
        const auto found = parts.find(r);
        if (found == parts.end()) {
          next.push_back(std::move(runs[r]));
        } else {
          for (Run& part : found->second) next.push_back(std::move(part));
        }
      }
      runs = std::move(next);
    }
    if (left > 0) {
      const Run empty{0, {}, -kerf};
      const long taken = TakenBy(empty, length, left, stock, kerf);
      runs.push_back(Grown(empty, left / taken, cut, taken, length, kerf));
      if (left % taken > 0) runs.push_back(Grown(empty, 1, cut, left % taken, length, kerf));
    }
  }
  return runs;
}

BoardPlan Fit(std::span<const BoardCut> cuts, double stock, double kerf, Choice choice) {
  std::vector<long> counts;
  for (const BoardCut& cut : cuts) counts.push_back(cut.count);
  return PlanOf(cuts, FitRuns(cuts, counts, stock, kerf, choice), stock, kerf);
}

// Where the pattern search is tried, and how often it searches before first
// fit cuts what is left.
constexpr std::size_t kFewLengths = 8;
constexpr int kRounds = 64;

// The fullest pattern still to be cut: the most length one piece holds from
// the cuts left, searched longest first within a budget of steps.
class PatternSearch {
 public:
  PatternSearch(std::span<const BoardCut> cuts, const std::vector<std::size_t>& order, double stock,
                double kerf)
      : cuts_(cuts), order_(order), stock_(stock), kerf_(kerf) {}

  std::vector<long> Fullest(const std::vector<long>& left) {
    left_ = &left;
    taking_.assign(order_.size(), 0);
    best_.assign(order_.size(), 0);
    bestLength_ = -1;
    steps_ = 0;
    Search(0, -kerf_, 0);
    return best_;
  }

 private:
  void Search(std::size_t at, double used, double length) {
    if (length > bestLength_) {
      bestLength_ = length;
      best_ = taking_;
    }
    if (at == order_.size() || ++steps_ > kSteps || bestLength_ >= stock_) return;
    // No pattern from here holds more than the piece's rest.
    if (length + (stock_ - std::max(used, 0.0)) <= bestLength_) return;
    const double cut = cuts_[order_[at]].length;
    long most = 0;
    double full = used;
    for (; most < (*left_)[at] && TakesAnother(full, kerf_, cut, stock_); ++most) full = full + kerf_ + cut;
    for (long n = most; n >= 0; --n) {
      double grown = used;
      for (long i = 0; i < n; ++i) grown = grown + kerf_ + cut;
      taking_[at] = n;
      Search(at + 1, grown, length + cut * static_cast<double>(n));
      taking_[at] = 0;
      if (steps_ > kSteps || bestLength_ >= stock_) return;
    }
  }

  static constexpr long kSteps = 20000;
  std::span<const BoardCut> cuts_;
  const std::vector<std::size_t>& order_;
  double stock_;
  double kerf_;
  const std::vector<long>* left_ = nullptr;
  std::vector<long> taking_;
  std::vector<long> best_;
  double bestLength_ = -1;
  long steps_ = 0;
};

}  // namespace

bool FitsStock(std::span<const double> lengths, double stock, double kerf) {
  double used = -kerf;
  for (const double length : lengths) {
    if (!TakesAnother(used, kerf, length, stock)) return false;
    used = used + kerf + length;
  }
  return true;
}

std::optional<std::size_t> CutPastStock(std::span<const BoardCut> cuts, double stock) {
  for (const std::size_t cut : LongestFirst(cuts)) {
    if (cuts[cut].count > 0 && !(cuts[cut].length <= stock)) return cut;
  }
  return std::nullopt;
}

BoardPlan FirstFitDecreasing(std::span<const BoardCut> cuts, double stock, double kerf) {
  return Fit(cuts, stock, kerf, Choice::FirstFit);
}

BoardPlan BestFitDecreasing(std::span<const BoardCut> cuts, double stock, double kerf) {
  return Fit(cuts, stock, kerf, Choice::BestFit);
}

BoardPlan FullestPatterns(std::span<const BoardCut> cuts, double stock, double kerf) {
  // The fullest pattern, cut as often as the cuts left allow, again and
  // again: good where the lengths are few. After a number of rounds, what is
  // left is cut first fit.
  const std::vector<std::size_t> order = LongestFirst(cuts);
  std::vector<long> left(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) left[i] = cuts[order[i]].count;
  PatternSearch search(cuts, order, stock, kerf);
  std::vector<Run> runs;
  for (int round = 0; round < kRounds && std::any_of(left.begin(), left.end(), [](long n) { return n > 0; });
       ++round) {
    const std::vector<long> pattern = search.Fullest(left);
    long times = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (pattern[i] > 0 && (times < 0 || left[i] / pattern[i] < times)) times = left[i] / pattern[i];
    }
    if (times <= 0) break;  // nothing fits: the caller checks every cut fits a piece
    Run run{times, {}, -kerf};
    for (std::size_t i = 0; i < order.size(); ++i) {
      left[i] -= pattern[i] * times;
      for (long n = 0; n < pattern[i]; ++n) {
        run.cuts.push_back(order[i]);
        run.used = run.used + kerf + cuts[order[i]].length;
      }
    }
    runs.push_back(std::move(run));
  }
  std::vector<long> counts(cuts.size());
  for (std::size_t i = 0; i < order.size(); ++i) counts[order[i]] = left[i];
  for (Run& run : FitRuns(cuts, counts, stock, kerf, Choice::FirstFit)) runs.push_back(std::move(run));
  return PlanOf(cuts, runs, stock, kerf);
}

BoardPlan PlanBoards(std::span<const BoardCut> cuts, double stock, double kerf) {
  BoardPlan best = FirstFitDecreasing(cuts, stock, kerf);
  BoardPlan bestFit = BestFitDecreasing(cuts, stock, kerf);
  if (bestFit.pieces < best.pieces) best = std::move(bestFit);
  // The search's rounds are many where the lengths are: tried for a few only.
  if (cuts.size() <= kFewLengths) {
    BoardPlan fullest = FullestPatterns(cuts, stock, kerf);
    if (fullest.pieces < best.pieces) best = std::move(fullest);
  }
  return best;
}

}  // namespace varlok
