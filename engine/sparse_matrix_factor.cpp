// Numeric LU factorisation and substitution under a fixed pivot order. The
// factorisation goes column by column in step order (left-looking): column k
// is scattered into a dense work vector, the multipliers above the diagonal
// are applied in ascending order, and the column is gathered back. The
// structure already holds every fill-in of the order, so no step searches or
// allocates.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "core/message_codes.h"
#include "engine/sparse_matrix_store.h"

namespace {

// Magnitudes of dense real steps are held within 1e-100 .. 1e100 (zero stays).
// Inlined: the dense steps clamp every value they compute.
[[gnu::always_inline]] inline double ClampMagnitude(double x) {
  const double a = std::fabs(x);
  if (a >= 1e-100 && a <= 1e100) return x;  // nearly every value: two tests
  if (x == 0) return 0;
  if (a < 1e-100) return std::copysign(1e-100, x);
  if (a > 1e100) return std::copysign(1e100, x);
  return x;
}

template <class T>
T Clamp(T x, bool /*clamp*/) {
  return x;
}
template <>
[[gnu::always_inline]] inline double Clamp<double>(double x, bool clamp) {
  return clamp ? ClampMagnitude(x) : x;
}

template <class T>
T SourceValue(const double* value);
template <>
double SourceValue<double>(const double* value) { return *value; }
template <>
std::complex<double> SourceValue<std::complex<double>>(const double* value) {
  return {value[0], value[kMatrixImaginaryOffset]};
}

// 1/z divided by the larger part first, so that no product overflows.
std::complex<double> Reciprocal(const std::complex<double>& z) {
  const double re = z.real();
  const double im = z.imag();
  if (std::fabs(re) >= std::fabs(im)) {
    const double r = im / re;
    const double d = re + r * im;
    return {1.0 / d, -r / d};
  }
  const double r = re / im;
  const double d = im + r * re;
  return {r / d, -1.0 / d};
}
double Reciprocal(double x) { return 1.0 / x; }

double Magnitude(double x) { return std::fabs(x); }
double Magnitude(const std::complex<double>& z) { return std::fabs(z.real()) + std::fabs(z.imag()); }
template <class T>
bool IsZero(const T& x) {
  return Magnitude(x) == 0;
}

// A pivot of an order chosen for earlier values counts as zero when it is
// smaller than this times the largest value below it in its column: half the
// digits of the factors below it would be lost, and a new search finds a
// better pivot. The bound is relative to the column's remaining values, so
// the small pivots of nodes that only GMIN ties to ground, whose columns hold
// nothing larger below them, pass.
constexpr double kReusedPivotLimit = 1.4901161193847656e-08;  // the square root of double's epsilon

template <class T>
struct FactorArrays;
template <>
struct FactorArrays<double> {
  static std::vector<double>& Values(FactorStructure& f) { return f.realFactors; }
  static const std::vector<double>& Values(const FactorStructure& f) { return f.realFactors; }
  static std::vector<double>& Work(FactorStructure& f) { return f.realWork; }
  static const std::vector<char>& Dense(const FactorStructure& f) { return f.denseReal; }
};
template <>
struct FactorArrays<std::complex<double>> {
  static std::vector<std::complex<double>>& Values(FactorStructure& f) { return f.complexFactors; }
  static const std::vector<std::complex<double>>& Values(const FactorStructure& f) { return f.complexFactors; }
  static std::vector<std::complex<double>>& Work(FactorStructure& f) { return f.complexWork; }
  static const std::vector<char>& Dense(const FactorStructure& f) { return f.denseComplex; }
};

// Eliminates step k: scatters column k into the work vector, applies the
// multipliers of the earlier steps, and gathers the factors back. Dense
// steps clamp every value they compute (Clamp<T>); the others need no test.
// False for a zero pivot, and with kReusedOrder for one that is near zero
// (kReusedPivotLimit).
template <class T, bool kClamp, bool kReusedOrder>
bool FactorColumn(FactorStructure& f, int k) {
  std::vector<T>& lu = FactorArrays<T>::Values(f);
  T* const w = FactorArrays<T>::Work(f).data();
  const int* const stepRow = f.entryStepRow.data();
  const int* const columnStart = f.columnStart.data();
  const int* const diagonalEntry = f.diagonalEntry.data();
  const auto clamp = [](T x) { return kClamp ? Clamp<T>(x, true) : x; };
  const int begin = columnStart[k];
  const int end = columnStart[k + 1];
  const int diagonal = diagonalEntry[k];
  const double* const* const source = f.entrySource.data();
  for (int e = begin; e < end; ++e) w[stepRow[e]] = SourceValue<T>(source[e]);
  for (int e = begin; e < diagonal; ++e) {
    const int j = stepRow[e];
    const T multiplier = clamp(w[j]);
    w[j] = T{};
    lu[e] = multiplier;
    if (IsZero(multiplier)) continue;
    const int last = columnStart[j + 1];
    for (int g = diagonalEntry[j] + 1; g < last; ++g) {
      T& target = w[stepRow[g]];
      target = clamp(target - lu[g] * multiplier);
    }
  }
  const T pivot = clamp(w[k]);
  if (IsZero(pivot)) {
    for (int e = diagonal; e < end; ++e) w[stepRow[e]] = T{};
    return false;
  }
  const T reciprocal = Reciprocal(pivot);
  lu[diagonal] = reciprocal;
  w[k] = T{};
  double largestBelow = 0;
  for (int e = diagonal + 1; e < end; ++e) {
    T& value = w[stepRow[e]];
    if constexpr (kReusedOrder) largestBelow = std::max(largestBelow, Magnitude(value));
    lu[e] = clamp(value * reciprocal);
    value = T{};
  }
  return !kReusedOrder || Magnitude(pivot) >= kReusedPivotLimit * largestBelow;
}

template <class T, bool kReusedOrder>
bool FactorStep(FactorStructure& f, int k, bool dense) {
  return dense ? FactorColumn<T, true, kReusedOrder>(f, k) : FactorColumn<T, false, kReusedOrder>(f, k);
}

template <class T, bool kReusedOrder>
int FactorColumns(SparseMatrix& m) {
  FactorStructure& f = m.factors;
  const std::vector<char>& dense = FactorArrays<T>::Dense(f);
  const int n = static_cast<int>(f.rowOfStep.size());
  for (int k = 0; k < n; ++k) {
    if (FactorStep<T, kReusedOrder>(f, k, dense[k] != 0)) continue;
    m.SingularAtRow = m.ExternalOfRow[f.rowOfStep[k] + 1];
    m.SingularAtColumn = m.ExternalOfColumn[f.colOfStep[k] + 1];
    return kSingularMatrix;
  }
  m.IsFactored = true;
  return 0;
}

// Forward elimination with the unit lower factor, then back substitution with
// the upper one, in step order.
template <class T>
void Substitute(FactorStructure& f, T* const y, bool clampReal) {
  T* const lu = FactorArrays<T>::Values(f).data();
  const int* const columnStart = f.columnStart.data();
  const int* const diagonalEntry = f.diagonalEntry.data();
  const int* const stepRow = f.entryStepRow.data();
  const int n = static_cast<int>(f.rowOfStep.size());
  for (int k = 0; k < n; ++k) {
    const T yk = y[k];
    if (IsZero(yk)) continue;
    const int end = columnStart[k + 1];
    for (int e = diagonalEntry[k] + 1; e < end; ++e) y[stepRow[e]] -= lu[e] * yk;
  }
  for (int k = n - 1; k >= 0; --k) {
    T x{};
    if (!IsZero(y[k])) {
      T& reciprocal = lu[diagonalEntry[k]];
      reciprocal = Clamp<T>(reciprocal, clampReal);
      x = Clamp<T>(y[k], clampReal) * reciprocal;
    }
    y[k] = x;
    if (IsZero(x)) continue;
    const int end = diagonalEntry[k];
    for (int e = columnStart[k]; e < end; ++e) y[stepRow[e]] -= lu[e] * x;
  }
}

void MarkDenseSteps(FactorStructure& f, int n) {
  f.denseReal.assign(n, 0);
  f.denseComplex.assign(n, 0);
  for (int k = 0; k < n; ++k) {
    const int elements = f.columnStart[k + 1] - f.columnStart[k];
    const int multipliers = f.diagonalEntry[k] - f.columnStart[k];
    long operations = 0;
    for (int e = f.columnStart[k]; e < f.diagonalEntry[k]; ++e) {
      const int j = f.entryStepRow[e];
      operations += f.columnStart[j + 1] - f.diagonalEntry[j] - 1;
    }
    f.denseReal[k] = 3L * elements - 2L * multipliers < multipliers + operations;
    f.denseComplex[k] = 7L * elements - 4L * multipliers < multipliers + operations;
  }
}

}  // namespace

void BuildFactorStructure(SparseMatrix& m) {
  FactorStructure& f = m.factors;
  const int n = static_cast<int>(f.rowOfStep.size());
  std::vector<int> stepOfCol(n);
  f.stepOfRow.assign(n, 0);
  for (int k = 0; k < n; ++k) {
    f.stepOfRow[f.rowOfStep[k]] = k;
    stepOfCol[f.colOfStep[k]] = k;
  }
  struct Placed {
    int step;
    int row;
    const double* value;
  };
  std::vector<Placed> placed;
  placed.reserve(m.elements.size());
  for (MatrixElement& e : m.elements)
    if (!e.Detached) placed.push_back({stepOfCol[e.ColumnIndex - 1], f.stepOfRow[e.RowIndex - 1], e.Value});
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.step != b.step ? a.step < b.step : a.row < b.row; });
  const int count = static_cast<int>(placed.size());
  f.columnStart.assign(n + 1, 0);
  f.diagonalEntry.assign(n, -1);
  f.entryStepRow.resize(count);
  f.entrySource.resize(count);
  for (int i = 0; i < count; ++i) {
    f.entryStepRow[i] = placed[i].row;
    f.entrySource[i] = placed[i].value;
    ++f.columnStart[placed[i].step + 1];
    if (placed[i].row == placed[i].step) f.diagonalEntry[placed[i].step] = i;
  }
  std::partial_sum(f.columnStart.begin(), f.columnStart.end(), f.columnStart.begin());
  // The external numbering straight to steps and back, for the solves.
  f.stepOfExternalRow.assign(m.LargestExternal + 1, -1);
  for (int ext = 1; ext <= m.LargestExternal; ++ext) {
    const int row = m.RowOfExternal[ext];
    if (row > 0) f.stepOfExternalRow[ext] = f.stepOfRow[row - 1];
  }
  f.externalOfStep.resize(n);
  for (int k = 0; k < n; ++k) f.externalOfStep[k] = m.ExternalOfColumn[f.colOfStep[k] + 1];
  f.realFactors.assign(count, 0.0);
  f.complexFactors.assign(count, {});
  f.realWork.assign(n, 0.0);
  f.complexWork.assign(n, {});
  f.factoredValues.clear();
  MarkDenseSteps(f, n);
}

namespace {

// Whether every stamped value is, bit for bit, the one the factors were
// computed from: the factors would come out the same again. The values are
// compared as they lie in memory, all of them but the ground sinks' (which
// no factor reads); the entries of the factors are among them.
bool ValuesAreFactored(const SparseMatrix& m) {
  return !m.factors.factoredValues.empty() && m.values.RealEquals(SparseMatrix::kGroundSinks, m.factors.factoredValues);
}

void KeepFactoredValues(SparseMatrix& m) { m.values.CopyReal(SparseMatrix::kGroundSinks, m.factors.factoredValues); }

// A linear circuit at an unchanged step, or a Newton iteration whose devices
// were all bypassed, stamps the matrix it stamped before: its factors are
// still those of the reused order, and only the solve is new.
int FactorRealWithReusedOrder(SparseMatrix& m) {
  if (ValuesAreFactored(m)) {
    m.IsFactored = true;
    return 0;
  }
  m.factors.factoredValues.clear();
  const int status = FactorColumns<double, true>(m);
  if (status == 0) KeepFactoredValues(m);
  return status;
}

}  // namespace

int FactorWithOrder(SparseMatrix& m, bool reusedOrder) {
  m.IsFactored = false;
  if (!reusedOrder || m.ComplexMode) m.factors.factoredValues.clear();
  if (reusedOrder)
    return m.ComplexMode ? FactorColumns<std::complex<double>, true>(m) : FactorRealWithReusedOrder(m);
  return m.ComplexMode ? FactorColumns<std::complex<double>, false>(m) : FactorColumns<double, false>(m);
}

void SolveWithFactors(SparseMatrix& m, const double* rhs, double* solution) {
  FactorStructure& f = m.factors;
  const int n = static_cast<int>(f.rowOfStep.size());
  const int* const stepOfExternal = f.stepOfExternalRow.data();
  const int* const externalOfStep = f.externalOfStep.data();
  const int last = static_cast<int>(f.stepOfExternalRow.size()) - 1;
  if (m.ComplexMode) {
    std::complex<double>* const y = f.complexWork.data();
    for (int ext = 1; ext <= last; ++ext)
      if (stepOfExternal[ext] >= 0) y[stepOfExternal[ext]] = {rhs[2 * ext], rhs[2 * ext + 1]};
    Substitute(f, y, false);
    for (int k = 0; k < n; ++k) {
      const int ext = externalOfStep[k];
      solution[2 * ext] = y[k].real();
      solution[2 * ext + 1] = y[k].imag();
      y[k] = {};
    }
    return;
  }
  double* const y = f.realWork.data();
  for (int ext = 1; ext <= last; ++ext)
    if (stepOfExternal[ext] >= 0) y[stepOfExternal[ext]] = rhs[ext];
  Substitute(f, y, true);
  for (int k = 0; k < n; ++k) {
    solution[externalOfStep[k]] = y[k];
    y[k] = 0;
  }
}

namespace {

template <class T>
double ColumnsGrowth(const FactorStructure& f) {
  const std::vector<T>& lu = FactorArrays<T>::Values(f);
  const int n = static_cast<int>(f.rowOfStep.size());
  double growth = 0;
  for (int k = 0; k < n; ++k) {
    const int diagonal = f.diagonalEntry[k];
    const double pivot = 1.0 / Magnitude(lu[diagonal]);
    double stamped = 0;
    double factored = pivot;
    for (int e = f.columnStart[k]; e < f.columnStart[k + 1]; ++e) {
      stamped = std::max(stamped, Magnitude(SourceValue<T>(f.entrySource[e])));
      if (e != diagonal) factored = std::max(factored, Magnitude(lu[e]) * (e < diagonal ? 1.0 : pivot));
    }
    if (stamped > 0) growth = std::max(growth, factored / stamped);
  }
  return growth;
}

}  // namespace

double FactorGrowth(const SparseMatrix& m) {
  if (!m.IsFactored) return 0;
  return m.ComplexMode ? ColumnsGrowth<std::complex<double>>(m.factors) : ColumnsGrowth<double>(m.factors);
}
