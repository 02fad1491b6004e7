// The histogram's counts and statistics for an outside reference to compare:
// reads values (one a line) from the file named first and, for each interval
// count named after it, prints "counts <k> <count>..." of the range a fresh
// window shows; then "statistics <low> <mean> <high> <sigma>".

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "plots/histogram_view.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s VALUES [INTERVALS...]\n", argv[0]);
    return 2;
  }
  HistogramView view;
  std::ifstream in(argv[1]);
  for (double value = 0; in >> value;) view.values.push_back(value);
  for (int a = 2; a < argc; ++a) {
    view.intervals = std::atoi(argv[a]);
    view.fresh = true;
    const HistogramRange range = view.TakeDisplayedRange();
    const double width = HistogramIntervalWidth(range.low, range.high, view.intervals);
    std::printf("counts %d", view.intervals);
    for (const int count : CountHistogramIntervals(view.values, range.low, width, view.intervals))
      std::printf(" %d", count);
    std::printf("\n");
  }
  const MonteCarloStatistics s = view.Statistics();
  std::printf("statistics %.17g %.17g %.17g %.17g\n", s.low, s.mean, s.high, s.sigma);
  return 0;
}
