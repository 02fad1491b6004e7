// Runs the transient analysis of one SPICE deck through the reader, the
// netlist build and the run loops, and prints one line of figures:
//   <deck> seconds=<wall> points=<accepted> rejected=<n> iterations=<newton> unknowns=<n>
//          elements=<stored in the transient matrix> fills=<fill-ins among them>
//          orderings=<pivot searches of the transient matrix>
// Usage: deck_bench <deck.cir> [repeats [node]]
// The best wall time over the repeats is printed; the deck needs a .TRAN line.
// With a node name the lines after the figures hold the time and the node's
// voltage at every accepted point of the last run.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "bench/deck_run.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "expr/expression_engine.h"

using deck_run::Figures;
using deck_run::RunOnce;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: deck_bench <deck.cir> [repeats [node]]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "deck_bench: cannot read %s\n", argv[1]);
    return 2;
  }
  std::stringstream contents;
  contents << file.rdbuf();
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  const std::string probe = argc > 3 ? argv[3] : "";

  InstallExpressionEngine();
  HeadlessMessageDialog dialog;  // messages go to stderr
  SetMessageDialog(&dialog);
  Figures best;
  for (int i = 0; i < repeats; ++i) {
    Figures figures;
    if (const int status = RunOnce(contents.str(), argv[1], figures, probe)) {
      std::fprintf(stderr, "deck_bench: %s failed with status %d\n", argv[1], status);
      return 1;
    }
    if (i == 0 || figures.seconds < best.seconds) best = figures;
    if (i + 1 == repeats) best.probed = std::move(figures.probed);
  }
  std::printf("%s seconds=%.6f points=%d rejected=%d iterations=%d unknowns=%d elements=%d fills=%d orderings=%d\n",
              argv[1], best.seconds, best.points, best.rejected, best.iterations, best.unknowns, best.elements,
              best.fills, best.orderings);
  for (const auto& [time, voltage] : best.probed) std::printf("%.12e %.12e\n", time, voltage);
  return 0;
}
