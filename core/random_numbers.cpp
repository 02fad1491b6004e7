#include "core/random_numbers.h"

#include <chrono>

namespace {

// A 64-bit linear congruential generator (Knuth's MMIX multiplier); the high
// bits are the well-mixed ones, so a number is taken from bits 33-47.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::uint64_t& State() {
  static std::uint64_t state = ClockSeed();
  return state;
}

}  // namespace

int RandomNumber() {
  std::uint64_t& state = State();
  state = state * kMultiplier + kIncrement;
  return static_cast<int>((state >> 33) & kRandomNumberMax);
}

void SeedRandomNumbers(std::uint64_t seed) { State() = seed; }

void SeedRandomNumbersFromClock() { SeedRandomNumbers(ClockSeed()); }
