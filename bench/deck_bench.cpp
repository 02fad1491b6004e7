// Runs the transient analysis of one SPICE deck through the reader, the
// netlist build and the run loops, and prints one line of figures:
//   <deck> seconds=<wall> points=<accepted> rejected=<n> iterations=<newton> unknowns=<n>
//          elements=<stored in the transient matrix> fills=<fill-ins among them>
//          orderings=<pivot searches of the transient matrix>
// Usage: deck_bench <deck.cir> [repeats]
// The best wall time over the repeats is printed; the deck needs a .TRAN line.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/deck_run.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "expr/expression_engine.h"

using deck_run::Figures;
using deck_run::RunOnce;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: deck_bench <deck.cir> [repeats]\n");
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

  InstallExpressionEngine();
  HeadlessMessageDialog dialog;  // messages go to stderr
  SetMessageDialog(&dialog);
  Figures best;
  for (int i = 0; i < repeats; ++i) {
    Figures figures;
    if (const int status = RunOnce(contents.str(), argv[1], figures)) {
      std::fprintf(stderr, "deck_bench: %s failed with status %d\n", argv[1], status);
      return 1;
    }
    if (i == 0 || figures.seconds < best.seconds) best = figures;
  }
  std::printf("%s seconds=%.6f points=%d rejected=%d iterations=%d unknowns=%d elements=%d fills=%d orderings=%d\n",
              argv[1], best.seconds, best.points, best.rejected, best.iterations, best.unknowns, best.elements,
              best.fills, best.orderings);
  return 0;
}
