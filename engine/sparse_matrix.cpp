#include "engine/sparse_matrix.h"

#include <algorithm>
#include <cmath>

#include "core/message_codes.h"
#include "core/status_codes.h"
#include "engine/matrix_ordering.h"
#include "engine/sparse_matrix_store.h"

namespace {

constexpr int kMinimumRoom = 6;

uint64_t PositionKey(int row, int col) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(col);
}

// Room grows to the index or by half, whichever is more.
int GrownRoom(int index, int room) { return std::max(index, room + room / 2); }

template <class T>
T ElementValue(const MatrixElement& e);
template <>
double ElementValue<double>(const MatrixElement& e) { return *e.Value; }
template <>
std::complex<double> ElementValue<std::complex<double>>(const MatrixElement& e) {
  return {e.Value[0], e.Value[kMatrixImaginaryOffset]};
}

template <class T>
PivotOrder OrderElements(const SparseMatrix& m, double relLimit) {
  std::vector<OrderingEntry<T>> entries;
  entries.reserve(m.elements.size());
  for (const MatrixElement& e : m.elements)
    if (!e.Detached) entries.push_back({e.RowIndex - 1, e.ColumnIndex - 1, ElementValue<T>(e)});
  return ChoosePivotOrder<T>(m.Order, entries, relLimit, 0.0);
}

int MarkSingular(SparseMatrix& m, int internalRow, int internalCol) {
  m.SingularAtRow = m.ExternalOfRow[internalRow];
  m.SingularAtColumn = m.ExternalOfColumn[internalCol];
  m.Status = kSingularMatrix;
  return kSingularMatrix;
}

// Chooses a new pivot order on the present values under the relative
// threshold, then factors with it. The fill-ins of an earlier order are set
// aside first (those on the diagonal stay, since the diagonal additions reach
// them), so that orderings after zero pivots do not pile up the fill-ins of
// every order ever chosen.
int OrderAndFactorUnder(SparseMatrix& m, double relLimit) {
  m.DetachOffDiagonalFills();
  const PivotOrder order = m.ComplexMode ? OrderElements<std::complex<double>>(m, relLimit)
                                         : OrderElements<double>(m, relLimit);
  ++m.OrderingCount;
  if (order.singular) return MarkSingular(m, order.failedRow + 1, order.failedCol + 1);
  for (const auto& [row, col] : order.fills)
    if (!m.Find(row + 1, col + 1)) m.Create(row + 1, col + 1, true);
  m.factors.rowOfStep = order.rowOfStep;
  m.factors.colOfStep = order.colOfStep;
  BuildFactorStructure(m);
  m.RowListsBuilt = true;
  m.OrderStale = false;
  return FactorWithOrder(m, false);
}

// A factor entry this many times larger than the largest stamped value of its
// column carries rounding errors of that many units of the column's values:
// from the square root of the precision on, half the digits are gone.
constexpr double kGrowthLimit = 1.0 / 1.4901161193847656e-08;

// The threshold of the second ordering when the first one's factors grew past
// the limit.
constexpr double kStricterRelLimit = 0.3;

// Each pivot of the threshold's order is fine by itself, but a chain of them
// can multiply: a ring of amplifiers, each stage's gain a diagonal pivot
// small beside the entry that drives the next stage, grows its factors by
// the gain of every stage around the ring. Such an order is chosen again
// under a stricter threshold, which pivots on the driving entries instead.
int OrderAndFactor(SparseMatrix& m) {
  const int status = OrderAndFactorUnder(m, m.PivotRelLimit);
  if (status != 0 || m.PivotRelLimit >= kStricterRelLimit || FactorGrowth(m) <= kGrowthLimit) return status;
  return OrderAndFactorUnder(m, kStricterRelLimit);
}

int Factor(SparseMatrix* m, bool complexMode) {
  if (!m) return status::kInsufficientMemory;
  ++m->FactorCount;
  m->ComplexMode = complexMode;
  m->SingularAtRow = m->SingularAtColumn = 0;
  if (m->OrderStale) return m->Status = OrderAndFactor(*m);
  int result = FactorWithOrder(*m, true);
  if (result == kSingularMatrix) {
    // A zero or near-zero pivot under the reused order may be a poor order
    // rather than a singular matrix: search once more before giving up.
    m->OrderStale = true;
    result = OrderAndFactor(*m);
  }
  return m->Status = result;
}

// Counts the symmetric unit pairs (R, col) and (col, R) of a column, up to 2;
// the first pair's R comes back through partner.
int CountUnitPairs(const SparseMatrix& m, int col, int& partner) {
  int pairs = 0;
  for (const MatrixElement* e : m.columnElements[col]) {
    if (std::fabs(*e->Value) != 1.0) continue;
    const MatrixElement* mirror = m.Find(col, e->RowIndex);
    if (!mirror || std::fabs(*mirror->Value) != 1.0) continue;
    if (pairs == 0) partner = e->RowIndex;
    if (++pairs == 2) break;
  }
  return pairs;
}

// One pass: columns with exactly one pair are swapped at once. Returns the
// first column that had two or more pairs, or 0.
int SwapSinglePairColumns(SparseMatrix& m) {
  int firstMultiple = 0;
  for (int col = 1; col <= m.Order; ++col) {
    if (m.DiagonalOf[col]) continue;
    int partner = 0;
    const int pairs = CountUnitPairs(m, col, partner);
    if (pairs == 1) m.SwapColumns(col, partner);
    if (pairs >= 2 && firstMultiple == 0) firstMultiple = col;
  }
  return firstMultiple;
}

// Swaps the first column from start on that still lacks a diagonal and has a
// pair; false when there is none.
bool SwapFirstMultiplePairColumn(SparseMatrix& m, int start) {
  for (int col = start; col <= m.Order; ++col) {
    if (m.DiagonalOf[col]) continue;
    int partner = 0;
    if (CountUnitPairs(m, col, partner) == 0) continue;
    m.SwapColumns(col, partner);
    return true;
  }
  return false;
}

}  // namespace

MatrixElement* SparseMatrix::Find(int row, int col) const {
  const auto it = byPosition.find(PositionKey(row, col));
  return it == byPosition.end() ? nullptr : it->second;
}

MatrixElement* SparseMatrix::Create(int row, int col, bool fill) {
  MatrixElement* spare = nullptr;
  if (fill && !spareFills.empty()) {
    spare = spareFills.back();
    spareFills.pop_back();
    *spare = MatrixElement{spare->Value};
    spare->Value[0] = spare->Value[kMatrixImaginaryOffset] = 0;
  }
  MatrixElement& e = spare ? *spare : elements.emplace_back(MatrixElement{values.Add()});
  e.RowIndex = row;
  e.ColumnIndex = col;
  e.IsFill = fill;
  byPosition.emplace(PositionKey(row, col), &e);
  columnElements[col].push_back(&e);
  if (row == col) DiagonalOf[row] = &e;
  if (fill) {
    ++FillCount;
  } else if (RowListsBuilt) {
    OrderStale = true;
  }
  return &e;
}

void SparseMatrix::DetachOffDiagonalFills() {
  for (std::vector<MatrixElement*>& column : columnElements) {
    const auto kept = std::partition(column.begin(), column.end(), [](const MatrixElement* e) {
      return !e->IsFill || e->RowIndex == e->ColumnIndex;
    });
    for (auto it = kept; it != column.end(); ++it) {
      MatrixElement* e = *it;
      byPosition.erase(PositionKey(e->RowIndex, e->ColumnIndex));
      e->Detached = true;
      spareFills.push_back(e);
      --FillCount;
    }
    column.erase(kept, column.end());
  }
}

int SparseMatrix::InternalOf(int external) {
  if (external > ExtRoom) {
    ExtRoom = GrownRoom(external, ExtRoom);
    RowOfExternal.resize(ExtRoom + 1, -1);
    ColumnOfExternal.resize(ExtRoom + 1, -1);
  }
  if (RowOfExternal[external] >= 0) return RowOfExternal[external];
  const int index = ++Order;
  if (index > ArrayRoom) ArrayRoom = GrownRoom(index, ArrayRoom);
  RowOfExternal[external] = ColumnOfExternal[external] = index;
  ExternalOfRow.push_back(external);
  ExternalOfColumn.push_back(external);
  columnElements.emplace_back();
  DiagonalOf.push_back(nullptr);
  LargestExternal = std::max(LargestExternal, external);
  if (RowListsBuilt) OrderStale = true;
  return index;
}

void SparseMatrix::SwapColumns(int a, int b) {
  for (int col : {a, b})
    for (MatrixElement* e : columnElements[col]) byPosition.erase(PositionKey(e->RowIndex, col));
  std::swap(columnElements[a], columnElements[b]);
  for (int col : {a, b}) {
    for (MatrixElement* e : columnElements[col]) {
      e->ColumnIndex = col;
      byPosition.emplace(PositionKey(e->RowIndex, col), e);
    }
  }
  for (int row : {a, b}) DiagonalOf[row] = Find(row, row);
  std::swap(ExternalOfColumn[a], ExternalOfColumn[b]);
  ColumnOfExternal[ExternalOfColumn[a]] = a;
  ColumnOfExternal[ExternalOfColumn[b]] = b;
  OddSwaps = !OddSwaps;
}

void SparseMatrixDeleter::operator()(SparseMatrix* matrix) const { delete matrix; }

int CreateMatrix(SparseMatrixHandle& handle, double pivotRelLimit, double pivotAbsLimit) {
  handle.reset(new SparseMatrix);
  handle->PivotRelLimit = (pivotRelLimit <= 0 || pivotRelLimit > 1) ? 1e-3 : pivotRelLimit;
  handle->PivotAbsLimit = pivotAbsLimit;
  handle->ArrayRoom = handle->ExtRoom = kMinimumRoom;
  return status::kOk;
}

void DestroyMatrix(SparseMatrixHandle& handle) { handle.reset(); }

double* GetMatrixElement(SparseMatrix* m, int row, int col) {
  if (!m || row < 0 || col < 0) return nullptr;
  if (row == 0 || col == 0) return m->GroundSinks[0];
  m->InternalOf(row);
  m->InternalOf(col);
  const int r = m->RowOfExternal[row];
  const int c = m->ColumnOfExternal[col];
  MatrixElement* e = m->Find(r, c);
  if (!e) e = m->Create(r, c, false);
  return e->Value;
}

double* NextGroundSink(SparseMatrix* m) {
  if (!m) return nullptr;
  double* const sink = m->GroundSinks[m->NextGroundSinkIndex];
  m->NextGroundSinkIndex = (m->NextGroundSinkIndex + 1) % SparseMatrix::kGroundSinks;
  return sink;
}

void ClearMatrix(SparseMatrix* m) {
  if (!m) return;
  // The imaginary parts once any was asked for, even before the matrix was
  // first factored in complex mode: those an AC load stamped then would
  // otherwise carry into the first frequency point.
  m->values.Clear(m->ImaginaryInUse);
  m->Status = 0;
  m->IsFactored = false;
  m->SingularAtRow = m->SingularAtColumn = 0;
}

int FactorRealMatrix(SparseMatrix* m, double gmin) {
  if (m && gmin != 0) AddToDiagonal(m, gmin);
  return Factor(m, false);
}

int FactorComplexMatrix(SparseMatrix* m) { return Factor(m, true); }

double* ImaginaryPartOf(SparseMatrix* m, double* real) {
  if (!m || !real) return nullptr;
  m->ImaginaryInUse = true;
  return real + kMatrixImaginaryOffset;
}

void SolveMatrix(SparseMatrix* m, const double* rhs, double* solution) {
  if (!m || !m->IsFactored) return;
  SolveWithFactors(*m, rhs, solution);
}

int PreorderMatrix(SparseMatrix* m) {
  if (!m) return status::kInsufficientMemory;
  if (m->RowListsBuilt) return m->Status;
  m->WasReordered = true;
  for (int round = 0; round <= m->Order; ++round) {
    const int firstMultiple = SwapSinglePairColumns(*m);
    if (firstMultiple == 0 || !SwapFirstMultiplePairColumn(*m, firstMultiple)) break;
  }
  return m->Status;
}

void AddToDiagonal(SparseMatrix* m, double value) {
  if (!m || value == 0) return;
  for (MatrixElement* e : m->DiagonalOf)
    if (e) *e->Value += value;
}

int MatrixError(const SparseMatrix* m) { return m ? m->Status : status::kInsufficientMemory; }

MatrixFacts DescribeMatrix(const SparseMatrix* m) {
  MatrixFacts facts;
  if (!m) return facts;
  facts.order = m->Order;
  facts.arrayRoom = m->ArrayRoom;
  facts.extRoom = m->ExtRoom;
  facts.elementCount = static_cast<int>(m->elements.size() - m->spareFills.size());
  facts.fillCount = m->FillCount;
  facts.orderingCount = m->OrderingCount;
  facts.factorCount = m->FactorCount;
  facts.singularAtRow = m->SingularAtRow;
  facts.singularAtColumn = m->SingularAtColumn;
  facts.orderStale = m->OrderStale;
  facts.isFactored = m->IsFactored;
  facts.wasReordered = m->WasReordered;
  facts.complexMode = m->ComplexMode;
  return facts;
}
