// Compares the text of every single, all 2^32 bit patterns, with the plain
// std::to_chars, and checks that nothing is written past the room a single's
// text is given (kSingleTextSize bytes; past the text's end, inside that room,
// the layout may leave bytes of its own).
// Minutes of work on all cores: run by hand, never by the test command.
//
//   varlok_single_text_sweep [THREADS]
//   -> 4278190080 finite singles, 0 differ; 16777216 infinities and NaNs, 0 differ; 22.3 s on 15 threads
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "numbers/single_text.h"

namespace {

struct Tally {
  uint64_t finite = 0;
  uint64_t finiteDiffer = 0;
  uint64_t other = 0;
  uint64_t otherDiffer = 0;
};

std::mutex reportMutex;

void Report(uint32_t bits, std::string_view ours, std::string_view reference) {
  const std::lock_guard lock(reportMutex);
  std::printf("%08x: \"%.*s\", to_chars \"%.*s\"\n", bits, static_cast<int>(ours.size()), ours.data(),
              static_cast<int>(reference.size()), reference.data());
}

// The bit patterns first, first + stride, ... below 2^32.
Tally Sweep(uint64_t first, uint64_t stride) {
  constexpr char kCanary = '#';
  Tally tally;
  int reported = 0;
  for (uint64_t wide = first; wide < (uint64_t{1} << 32); wide += stride) {
    const auto bits = static_cast<uint32_t>(wide);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    char ours[32];
    std::memset(ours, kCanary, sizeof ours);
    const char* const end = varlok::LayOutSingle(ours, value);
    char reference[32];
    const char* const referenceEnd = std::to_chars(reference, reference + sizeof reference, value).ptr;
    const std::string_view a(ours, static_cast<std::size_t>(end - ours));
    const std::string_view b(reference, static_cast<std::size_t>(referenceEnd - reference));
    bool same = a == b && a.size() <= varlok::kSingleTextSize;
    for (const char* past = ours + varlok::kSingleTextSize; same && past < ours + sizeof ours; ++past) {
      same = *past == kCanary;
    }
    const bool finite = ((bits >> 23) & 0xFF) != 0xFF;
    (finite ? tally.finite : tally.other) += 1;
    if (!same) {
      (finite ? tally.finiteDiffer : tally.otherDiffer) += 1;
      if (reported++ < 10) Report(bits, a, b);
    }
  }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned hardware = std::thread::hardware_concurrency();
  const auto threads = static_cast<unsigned>(argc > 1 ? std::atoi(argv[1]) : static_cast<int>(hardware ? hardware : 1));
  if (threads < 1) {
    std::fprintf(stderr, "usage: %s [THREADS >= 1]\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<Tally> tallies(threads);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back([&, i] { tallies[i] = Sweep(i, threads); });
  for (std::thread& worker : workers) worker.join();
  Tally total;
  for (const Tally& t : tallies) {
    total.finite += t.finite;
    total.finiteDiffer += t.finiteDiffer;
    total.other += t.other;
    total.otherDiffer += t.otherDiffer;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  std::printf("%llu finite singles, %llu differ; %llu infinities and NaNs, %llu differ; %.1f s on %u threads\n",
              static_cast<unsigned long long>(total.finite), static_cast<unsigned long long>(total.finiteDiffer),
              static_cast<unsigned long long>(total.other), static_cast<unsigned long long>(total.otherDiffer),
              seconds.count(), threads);
  return total.finiteDiffer == 0 && total.otherDiffer == 0 ? 0 : 1;
}
