// The filter designer's generation: one Design-page edit with the circuit
// preview on (the five quiet order passes, the design and the preview
// circuit rebuilt) for an active order-10 Chebyshev low-pass, and a build of
// the same filter as a new circuit. Figures only; the target for the edit is
// 100 ms.
//
// Figures (Release, this machine, 2026-12-30): an edit with the preview
// 0.42 ms (the page lists are not in it); a build as a new circuit 0.54 ms.

#include <benchmark/benchmark.h>

#include "core/program_folders.h"
#include "filter/design_filter.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/core/temp_folder.h"
#include "tests/filter/recording_filter_windows.h"

namespace {

// The standard libraries, and a library folder whose NOM.LIB the opamp
// model search reads.
class Libraries {
 public:
  Libraries() {
    LoadStandardLibraries();
    folder_.Write("NOM.LIB");
    SetFolderList(kLibraryFolders, folder_.Path().string());
  }
  ~Libraries() { FreeStandardLibraries(); }

 private:
  TempFolder folder_;
};

filter::FilterDesign OrderTenChebyshev() {
  filter::FilterDesign d;
  d.settings.response = filter::kChebyshev;
  d.settings.mode[filter::kLowPass] = 2;
  d.settings.lowHighMode2.order = 10;
  d.saveAs = 1;
  return d;
}

void DesignPageEditWithPreview(benchmark::State& state) {
  Libraries libraries;
  filter::RecordingFilterWindows windows;
  filter::FilterDesign d = OrderTenChebyshev();
  for (auto _ : state) {
    for (int response = 0; response < filter::kResponseCount; ++response) {
      filter::FilterDesign pass = d;
      pass.settings.response = response;
      pass.quiet = true;
      benchmark::DoNotOptimize(filter::DesignFilter(pass));
    }
    benchmark::DoNotOptimize(filter::DesignFilter(d, &windows, false));
  }
}
BENCHMARK(DesignPageEditWithPreview)->Unit(benchmark::kMillisecond);

void BuildAsNewCircuit(benchmark::State& state) {
  Libraries libraries;
  filter::FilterDesign d = OrderTenChebyshev();
  for (auto _ : state) {
    filter::RecordingFilterWindows windows;
    benchmark::DoNotOptimize(filter::DesignFilter(d, &windows, true));
  }
}
BENCHMARK(BuildAsNewCircuit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
