// Dynamic DC on the schematic: a rerun of the example divider (its operating
// point, labels and node values), and of 500 resistors in parallel on a
// battery, whose collection gives 1000 labels.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "analysis/run_state.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "schematic/cir_draw.h"
#include "schematic/dynamic_dc.h"
#include "shell/recording_draw_context.h"
#include "shell/shell_message_context.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/circuit/temp_folder.h"

namespace {

// A battery on two rails and the resistors between them, one grid step
// apart.
std::string ParallelCircuit(int resistors) {
  // The battery stands in column 4 and the ground symbol at 4,12, so the rails that the loop
  // extends along rows 8 and 12 begin at column 4.
  std::string text = "[Main]\nFileType=CIR\nVersion=7.00\n\n[Comp]\nName=Battery\nGrid=4,8\nRot=1\n\n"
                     "[Attr]\nONV=20,0,PART,V1\nStyle=8192\n\n[Attr]\nONV=20,14,VALUE,10\nStyle=8192\n\n"
                     "[Comp]\nName=Ground\nGrid=4,12\n";
  for (int i = 1; i <= resistors; ++i) {
    // Each part lies two columns right of the one before, and its wires start at that neighbour's
    // column. For i = 1 the wires run from column 4, the battery's, to 6; for i = 500 they run
    // from 1002 to 1004. Changing the offset in only one of the two values would break the rails
    // into separate pieces.
    const std::string x = std::to_string(4 + 2 * i), left = std::to_string(2 + 2 * i);
    text += "\n[Comp]\nName=Resistor\nGrid=" + x + ",8\nRot=1\n\n[Attr]\nONV=7,0,PART,R" + std::to_string(i) +
            "\nStyle=8192\n\n[Attr]\nONV=7,14,VALUE,1k\nStyle=8192\n\n[Wire]\nGrids=" + left + ",8," + x +
            ",8\n\n[Wire]\nGrids=" + left + ",12," + x + ",12\n";
  }
  return text;
}

// Reads the circuit once, untimed, then repeats RunDynamicDcValues on the same view, so the figure
// covers neither parsing nor library loading. A failed run stops the loop at once.
void Rerun(benchmark::State& state, const std::string& path) {
  InstallExpressionEngine();
  InstallDeviceFamilies();
  InstallShellMessageContext();
  LoadStandardLibraries();
  RecordingDrawContext measure;
  CCirDraw view;
  view.SetMeasureContext(&measure);
  if (view.ReadFile(path) != 0) {
    state.SkipWithError("the circuit does not read");
    return;
  }
  // The mode lives in the global AnalysisRun, which outlasts this call, so it is put back to 0
  // after the loop.
  AnalysisRun.DynamicDcMode = 1;
  for (auto _ : state) {
    if (RunDynamicDcValues(view) != 0) {
      state.SkipWithError("the operating point failed");
      break;
    }
  }
  state.counters["labels"] = static_cast<double>(view.valueRecords.size());
  AnalysisRun.DynamicDcMode = 0;
  FreeStandardLibraries();
}

void BM_DividerRerun(benchmark::State& state) { Rerun(state, QUARVEL_SOURCE_DIR "/examples/divider.cir"); }
BENCHMARK(BM_DividerRerun)->Unit(benchmark::kMillisecond);

void BM_FiveHundredResistorsRerun(benchmark::State& state) {
  TempFolder folder;
  const std::string path = folder.Path("parallel.cir");
  // The stream is a temporary that is destroyed at the end of this statement, so the text is
  // flushed and the file closed before Rerun opens it.
  std::ofstream(path) << ParallelCircuit(500);
  Rerun(state, path);
}
BENCHMARK(BM_FiveHundredResistorsRerun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
