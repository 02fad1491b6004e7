#pragma once
// Inside the sparse matrix: the element store, the index translation and the
// factor structure. Only the matrix's own sources include this header.

#include <array>
#include <complex>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/sparse_matrix.h"

// The values of the stored entries, made in order in blocks of
// kMatrixImaginaryOffset entries: a block holds the real parts of its entries
// side by side and their imaginary parts after them, so that an entry's
// imaginary part lies kMatrixImaginaryOffset doubles after its real part.
// The values of a large circuit then lie in the order the set-up reserved
// them (its stamps, the clearing and the factorisation's reads walk memory
// in order), real arithmetic touches only the real halves, and no value ever
// moves.
class ElementValues {
 public:
  static constexpr int kBlock = kMatrixImaginaryOffset;

  // The real part of a new entry; both parts are 0.
  double* Add() {
    if (used_ == kBlock) {
      blocks_.push_back(std::make_unique<double[]>(2 * static_cast<std::size_t>(kBlock)));
      used_ = 0;
    }
    return &blocks_.back()[static_cast<std::size_t>(used_++)];
  }

  // The real parts from the first on, side by side, into copy; and whether
  // copy holds them bit for bit. Both go through memory in order, block by
  // block, so that comparing a matrix with the one last factored costs a
  // pass of memcmp.
  void CopyReal(int first, std::vector<double>& copy) const {
    copy.clear();
    ForEachRealRun(first, [&](const double* run, int count) { copy.insert(copy.end(), run, run + count); });
  }
  bool RealEquals(int first, const std::vector<double>& copy) const {
    std::size_t at = 0;
    bool same = true;
    ForEachRealRun(first, [&](const double* run, int count) {
      const std::size_t n = static_cast<std::size_t>(count);
      same = same && at + n <= copy.size() && std::memcmp(run, copy.data() + at, n * sizeof(double)) == 0;
      at += n;
    });
    return same && at == copy.size();
  }

  // Zeroes every real part, and with imaginary every imaginary part too.
  void Clear(bool imaginary) {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const int count = b + 1 == blocks_.size() ? used_ : kBlock;
      double* const block = blocks_[b].get();
      std::fill_n(block, count, 0.0);
      if (imaginary) std::fill_n(block + kBlock, count, 0.0);
    }
  }

 private:
  template <class Visit>
  void ForEachRealRun(int first, Visit visit) const {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const int count = b + 1 == blocks_.size() ? used_ : kBlock;
      const int from = b == 0 ? std::min(first, count) : 0;
      visit(blocks_[b].get() + from, count - from);
    }
  }

  std::vector<std::unique_ptr<double[]>> blocks_;
  int used_ = kBlock;
};

// One stored entry: its value's real part and its place.
struct MatrixElement {
  double* Value = nullptr;
  int RowIndex = 0;     // internal row, 1-based
  int ColumnIndex = 0;  // internal column, 1-based
  bool IsFill = false;
  bool Detached = false;  // an unused fill-in, kept for the next ordering's fills
};

// The factors of one pivot order, column by column in step order. Column k
// lists its entries sorted by step row: those above the diagonal (the
// multipliers of earlier steps), the diagonal, then those below. Every entry
// points at the value it is read from, and the factors go into the parallel
// value arrays, so the stamped values stay as they were.
struct FactorStructure {
  std::vector<int> columnStart;          // n + 1 offsets into the entry arrays
  std::vector<int> diagonalEntry;        // per step, the entry of the pivot
  std::vector<int> entryStepRow;         // per entry, its row in step order
  std::vector<const double*> entrySource;  // per entry, the real part of its value
  std::vector<int> rowOfStep;            // internal (0-based) pivot row per step
  std::vector<int> colOfStep;            // internal (0-based) pivot column per step
  std::vector<int> stepOfRow;            // inverse of rowOfStep
  std::vector<int> stepOfExternalRow;    // per external number, its row's step (-1: none)
  std::vector<int> externalOfStep;       // per step, the external number of its column
  std::vector<char> denseReal;           // per step: the step is clamped as a dense step
  std::vector<char> denseComplex;
  std::vector<double> realFactors;       // per entry
  std::vector<std::complex<double>> complexFactors;
  std::vector<double> realWork;          // per step
  std::vector<std::complex<double>> complexWork;
  // The real values of the matrix's entries (ElementValues::CopyReal after
  // the ground sinks) that the factors were last computed from under the
  // reused order; empty when the factors are not of such values.
  std::vector<double> factoredValues;
};

class SparseMatrix {
 public:
  static constexpr int kSignature = 0x772773;

  SparseMatrix() {
    for (double*& sink : GroundSinks) sink = values.Add();
  }

  int Signature = kSignature;
  int Order = 0;
  int ArrayRoom = 6;
  int ExtRoom = 6;
  int LargestExternal = 0;
  bool ComplexMode = false;
  bool ImaginaryInUse = false;  // an imaginary part was asked for: ClearMatrix zeroes them too
  int Status = 0;
  bool IsFactored = false;
  bool OrderStale = true;
  bool RowListsBuilt = false;
  bool WasReordered = false;
  bool OddSwaps = false;
  double PivotRelLimit = 1e-3;
  double PivotAbsLimit = 0;
  int FillCount = 0;
  int OrderingCount = 0;
  int FactorCount = 0;
  int SingularAtRow = 0;
  int SingularAtColumn = 0;
  ElementValues values;  // the entries' values and the ground sinks'
  // Ground sinks: the first is the one GetMatrixElement gives; reservations
  // take them in turn (NextGroundSink).
  static constexpr int kGroundSinks = 16;
  std::array<double*, kGroundSinks> GroundSinks{};
  int NextGroundSinkIndex = 0;

  // Translation between external numbers and internal indices (1-based; 0 is
  // ground). Rows and columns share one numbering until the pre-ordering swaps
  // columns.
  std::vector<int> RowOfExternal{0, -1, -1, -1, -1, -1, -1};
  std::vector<int> ColumnOfExternal{0, -1, -1, -1, -1, -1, -1};
  std::vector<int> ExternalOfRow{0};
  std::vector<int> ExternalOfColumn{0};

  std::deque<MatrixElement> elements;  // stable addresses
  std::vector<MatrixElement*> spareFills;  // detached fill-ins, reused first
  std::unordered_map<uint64_t, MatrixElement*> byPosition;
  std::vector<std::vector<MatrixElement*>> columnElements{{}};  // per internal column
  std::vector<MatrixElement*> DiagonalOf{nullptr};               // per internal row
  FactorStructure factors;

  MatrixElement* Find(int row, int col) const;
  MatrixElement* Create(int row, int col, bool fill);
  void DetachOffDiagonalFills();
  int InternalOf(int external);
  void SwapColumns(int a, int b);
};

// Numeric factorisation and solution with a structure built for the present
// pivot order (sparse_matrix_factor.cpp).
void BuildFactorStructure(SparseMatrix& m);
// With reusedOrder (an order chosen for earlier values) a near-zero pivot
// fails as a zero one does, so that the caller searches a new order.
int FactorWithOrder(SparseMatrix& m, bool reusedOrder);
void SolveWithFactors(SparseMatrix& m, const double* rhs, double* solution);
// The largest ratio, over the columns, of a factor entry (the upper factor's,
// the pivot, and the remaining values below it before they were divided by
// the pivot) to the column's largest stamped value: how far the elimination
// magnified the values. 0 for an unfactored matrix.
double FactorGrowth(const SparseMatrix& m);
