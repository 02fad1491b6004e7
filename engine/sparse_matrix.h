#pragma once
// The sparse matrix of the analog engine: modified nodal analysis systems in
// real or complex arithmetic. Callers see only these operations; how the
// matrix orders, stores and factors itself stays behind them, so another solver
// can be put in its place without touching a device load.
//
// Element addresses are stable for the life of the matrix: a device reserves
// the address of an element once and adds to it at every load. The first
// factorisation chooses the pivot order (Markowitz counts under a relative
// threshold, diagonal pivots preferred) and every later one reuses that order
// without any search, until a new element appears. An order whose first
// factors grow far beyond the stamped values (pivots that pass the threshold
// one by one but multiply along a chain, as around a ring of amplifiers) is
// chosen again under a stricter threshold.
//
// Indices are external unknown numbers; 0 is ground, which is never stored:
// every element asked for on row or column 0 is the one ground sink.

#include <memory>

class SparseMatrix;

struct SparseMatrixDeleter {
  void operator()(SparseMatrix* matrix) const;
};
using SparseMatrixHandle = std::unique_ptr<SparseMatrix, SparseMatrixDeleter>;

// Creates an empty expandable matrix (room for 6 unknowns at first). The
// relative pivot threshold is kept for every ordering (a value of 0 or above 1
// gives 1e-3); the absolute one is kept as given but each ordering starts
// from 0. 0, or 15002 with the handle left null.
int CreateMatrix(SparseMatrixHandle& handle, double pivotRelLimit, double pivotAbsLimit);
void DestroyMatrix(SparseMatrixHandle& handle);

// The address of the real part of element (row, col), created when missing.
// Row or column 0 gives the ground sink. Null for a negative index.
double* GetMatrixElement(SparseMatrix* matrix, int row, int col);

// An element's imaginary part lies this many doubles after its real part
// (the real parts of the elements lie side by side, so that real arithmetic
// never touches the imaginary ones).
constexpr int kMatrixImaginaryOffset = 1024;

// The imaginary part of the element whose real part is at real (an address
// from GetMatrixElement or NextGroundSink); from then on ClearMatrix zeroes
// the imaginary parts too. Null for a null matrix or address.
double* ImaginaryPartOf(SparseMatrix* matrix, double* real);

// A ground sink for one reserved stamp on row or column 0. The matrix keeps a
// few such sinks and hands them out in turn: the ground stamps of one load
// pass then add into different places instead of each waiting for the one
// before it on a single sink. Nothing reads them.
double* NextGroundSink(SparseMatrix* matrix);

// Zeroes every value and the ground sinks (the imaginary parts once
// ImaginaryPartOf was asked for one); clears the status, the factored flag
// and the singular position.
void ClearMatrix(SparseMatrix* matrix);

// Factors in real arithmetic; a nonzero gmin is first added to every existing
// diagonal element. 0, 15051 "%EMatrix is singular." or 15002.
int FactorRealMatrix(SparseMatrix* matrix, double gmin);
int FactorComplexMatrix(SparseMatrix* matrix);

// Forward and back substitution with the present factors. Arrays are indexed by
// external number (complex mode: pairs re, im per number); rhs is not changed.
void SolveMatrix(SparseMatrix* matrix, const double* rhs, double* solution);

// Swaps columns so that the symmetric +-1 pairs of voltage-defined branches land
// on the diagonal. Effective once, after the first load and before the first
// factorisation. Returns the matrix status.
int PreorderMatrix(SparseMatrix* matrix);

// Adds the value to every existing diagonal element (nothing for 0).
void AddToDiagonal(SparseMatrix* matrix, double value);

// The last status, or 15002 for a null matrix.
int MatrixError(const SparseMatrix* matrix);

// What tests and the benchmark read of a matrix.
struct MatrixFacts {
  int order = 0;            // highest internal index in use
  int arrayRoom = 0;        // internal indices with room
  int extRoom = 0;          // external indices with room
  int elementCount = 0;     // stored elements, fill-ins included
  int fillCount = 0;
  int orderingCount = 0;    // pivot searches made so far
  int factorCount = 0;      // factorisations asked for so far
  int singularAtRow = 0;    // external indices of the zero pivot
  int singularAtColumn = 0;
  bool orderStale = true;
  bool isFactored = false;
  bool wasReordered = false;
  bool complexMode = false;
};
MatrixFacts DescribeMatrix(const SparseMatrix* matrix);
