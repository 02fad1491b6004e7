// Sparse matrix figures on random MNA-like systems: the first factorisation
// (ordering included), a refactor under the kept order, a solve, and one
// clear-and-stamp load through reserved element addresses.
//
//   build/bench/bench/matrix_bench --benchmark_filter=Refactor

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/random_mna_system.h"
#include "engine/sparse_matrix.h"

namespace {

// A matrix that is stamped and preordered but not yet factored, with the vectors a solve needs.
// The addresses in reserved point into the matrix and run parallel to system.stamps, so neither
// list may be reordered alone.
struct LoadedMatrix {
  RandomMnaSystem system;
  SparseMatrixHandle matrix;
  std::vector<double*> reserved;  // one address per stamp, as a set-up pass keeps them
  std::vector<double> solution;

  explicit LoadedMatrix(int unknowns) {
    // One fifth of the unknowns are sources: 100 unknowns make 80 nodes and 20 sources.
    const int sources = unknowns / 5;
    system = RandomMnaSystem::Make(unknowns - sources, sources, 3, 12345);
    CreateMatrix(matrix, 1e-3, 1e-13);
    // Every address must be reserved before Load, which writes through these pointers without
    // looking up elements.
    for (const MnaStamp& s : system.stamps) reserved.push_back(GetMatrixElement(matrix.get(), s.row, s.col));
    Load();
    PreorderMatrix(matrix.get());
    solution.assign(system.size + 1, 0.0);
  }

  // The values are added, not assigned, because several stamps may fall on one element. Without
  // the clearing first, each pass would add to the last one's values.
  void Load() {
    ClearMatrix(matrix.get());
    for (std::size_t i = 0; i < reserved.size(); ++i) *reserved[i] += system.stamps[i].value;
  }
};

// Each pass needs a new matrix, since a factored one already has its ordering; building it is kept
// out of the time.
void FirstFactor(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    LoadedMatrix m(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(FactorRealMatrix(m.matrix.get(), 0));
  }
}

// The first factorisation, outside the loop, sets the order. Load then restores the stamped values
// before each timed one, and the orderings counter shows whether the order was kept.
void Refactor(benchmark::State& state) {
  LoadedMatrix m(static_cast<int>(state.range(0)));
  FactorRealMatrix(m.matrix.get(), 0);
  for (auto _ : state) {
    m.Load();
    benchmark::DoNotOptimize(FactorRealMatrix(m.matrix.get(), 0));
  }
  state.counters["fill"] = DescribeMatrix(m.matrix.get()).fillCount;
  state.counters["orderings"] = DescribeMatrix(m.matrix.get()).orderingCount;
}

void Solve(benchmark::State& state) {
  LoadedMatrix m(static_cast<int>(state.range(0)));
  FactorRealMatrix(m.matrix.get(), 0);
  for (auto _ : state) {
    SolveMatrix(m.matrix.get(), m.system.rhs.data(), m.solution.data());
    benchmark::DoNotOptimize(m.solution.data());
  }
}

// No factorisation takes place here. ClobberMemory keeps the compiler from dropping the stores,
// whose results nobody reads.
void LoadPass(benchmark::State& state) {
  LoadedMatrix m(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    m.Load();
    benchmark::ClobberMemory();
  }
  state.counters["stamps"] = static_cast<double>(m.reserved.size());
}

BENCHMARK(FirstFactor)->Arg(100)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Refactor)->Arg(100)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Solve)->Arg(100)->Arg(500)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadPass)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
