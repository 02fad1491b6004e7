// Filter designs: an active order-32 Chebyshev band-pass with its texts and
// part values (target: under 2 ms), and five quiet order passes followed by an
// order-10 elliptic low-pass design (target: under 1 ms together).

#include <benchmark/benchmark.h>

#include "filter/design_filter.h"
#include "filter/filter_design.h"

namespace {

using namespace filter;

void BandPassOrder32(benchmark::State& state) {
  FilterDesign design;
  design.settings.type = kBandPass;
  design.settings.response = kChebyshev;
  design.settings.mode[kBandPass] = 2;
  design.settings.bandMode2.order = 32;
  design.settings.bandMode2.q = 2;
  for (auto _ : state) {
    design.stageTableReset = 1;
    benchmark::DoNotOptimize(DesignFilter(design));
  }
}
BENCHMARK(BandPassOrder32)->Unit(benchmark::kMicrosecond);

void QuietOrdersThenElliptic(benchmark::State& state) {
  FilterDesign design;
  design.settings.response = kElliptic;
  for (auto _ : state) {
    design.quiet = true;
    for (int pass = 0; pass < 5; ++pass) benchmark::DoNotOptimize(DesignFilter(design));
    design.quiet = false;
    design.settings.mode[kLowPass] = 2;
    design.settings.lowHighMode2.order = 10;
    design.stageTableReset = 1;
    benchmark::DoNotOptimize(DesignFilter(design));
    design.settings.mode[kLowPass] = 1;
  }
}
BENCHMARK(QuietOrdersThenElliptic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
