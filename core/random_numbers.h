#pragma once
// The program's one random number generator: integers 0..32767, the range the
// described stochastic behaviour (Monte Carlo, tolerances) is built on. It is
// seeded from the clock at start-up; tests seed it for repeatable sequences.

#include <cstdint>

constexpr int kRandomNumberMax = 32767;

// The next number, 0..kRandomNumberMax.
int RandomNumber();
void SeedRandomNumbers(std::uint64_t seed);
void SeedRandomNumbersFromClock();
