// Numeric LU factorisation and substitution under a fixed pivot order. The
// factorisation goes column by column in step order (left-looking): column k
// is scattered into a dense work vector, the multipliers above the diagonal
// are applied in ascending order, and the column is gathered back. The
// structure already holds every fill-in of the order, so no step searches or
// allocates.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/sparse_matrix_store.h"

namespace {

constexpr int kSingular = 15051;

// Magnitudes of dense real steps are held within 1e-100 .. 1e100 (zero stays).
double ClampMagnitude(double x) {
  if (x == 0) return 0;
  const double a = std::fabs(x);
  if (a < 1e-100) return std::copysign(1e-100, x);
  if (a > 1e100) return std::copysign(1e100, x);
  return x;
}

template <class T>
T Clamp(T x, bool /*clamp*/) {
  return x;
}
template <>
double Clamp<double>(double x, bool clamp) {
  return clamp ? ClampMagnitude(x) : x;
}

template <class T>
T SourceValue(const MatrixElement& e);
template <>
double SourceValue<double>(const MatrixElement& e) { return e.Re; }
template <>
std::complex<double> SourceValue<std::complex<double>>(const MatrixElement& e) { return {e.Re, e.Im}; }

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

bool IsZero(double x) { return x == 0; }
bool IsZero(const std::complex<double>& z) { return std::fabs(z.real()) + std::fabs(z.imag()) == 0; }

template <class T>
struct FactorArrays;
template <>
struct FactorArrays<double> {
  static std::vector<double>& Values(FactorStructure& f) { return f.realFactors; }
  static std::vector<double>& Work(FactorStructure& f) { return f.realWork; }
  static const std::vector<char>& Dense(const FactorStructure& f) { return f.denseReal; }
};
template <>
struct FactorArrays<std::complex<double>> {
  static std::vector<std::complex<double>>& Values(FactorStructure& f) { return f.complexFactors; }
  static std::vector<std::complex<double>>& Work(FactorStructure& f) { return f.complexWork; }
  static const std::vector<char>& Dense(const FactorStructure& f) { return f.denseComplex; }
};

template <class T>
int FactorColumns(SparseMatrix& m) {
  FactorStructure& f = m.factors;
  std::vector<T>& lu = FactorArrays<T>::Values(f);
  std::vector<T>& w = FactorArrays<T>::Work(f);
  const std::vector<char>& dense = FactorArrays<T>::Dense(f);
  const int n = static_cast<int>(f.rowOfStep.size());
  for (int k = 0; k < n; ++k) {
    const int begin = f.columnStart[k];
    const int end = f.columnStart[k + 1];
    const int diagonal = f.diagonalEntry[k];
    const bool clamp = dense[k] != 0;
    for (int e = begin; e < end; ++e) w[f.entryStepRow[e]] = SourceValue<T>(*f.entrySource[e]);
    for (int e = begin; e < diagonal; ++e) {
      const int j = f.entryStepRow[e];
      const T multiplier = Clamp<T>(w[j], clamp);
      w[j] = T{};
      lu[e] = multiplier;
      if (IsZero(multiplier)) continue;
      for (int g = f.diagonalEntry[j] + 1; g < f.columnStart[j + 1]; ++g) {
        T& target = w[f.entryStepRow[g]];
        target = Clamp<T>(target - lu[g] * multiplier, clamp);
      }
    }
    const T pivot = Clamp<T>(w[k], clamp);
    if (IsZero(pivot)) {
      for (int e = diagonal; e < end; ++e) w[f.entryStepRow[e]] = T{};
      m.SingularAtRow = m.ExternalOfRow[f.rowOfStep[k] + 1];
      m.SingularAtColumn = m.ExternalOfColumn[f.colOfStep[k] + 1];
      return kSingular;
    }
    const T reciprocal = Reciprocal(pivot);
    lu[diagonal] = reciprocal;
    w[k] = T{};
    for (int e = diagonal + 1; e < end; ++e) {
      T& value = w[f.entryStepRow[e]];
      lu[e] = Clamp<T>(value * reciprocal, clamp);
      value = T{};
    }
  }
  m.IsFactored = true;
  return 0;
}

// Forward elimination with the unit lower factor, then back substitution with
// the upper one, in step order.
template <class T>
void Substitute(FactorStructure& f, std::vector<T>& y, bool clampReal) {
  std::vector<T>& lu = FactorArrays<T>::Values(f);
  const int n = static_cast<int>(f.rowOfStep.size());
  for (int k = 0; k < n; ++k) {
    const T yk = y[k];
    if (IsZero(yk)) continue;
    for (int e = f.diagonalEntry[k] + 1; e < f.columnStart[k + 1]; ++e) y[f.entryStepRow[e]] -= lu[e] * yk;
  }
  for (int k = n - 1; k >= 0; --k) {
    T x{};
    if (!IsZero(y[k])) {
      T& reciprocal = lu[f.diagonalEntry[k]];
      reciprocal = Clamp<T>(reciprocal, clampReal);
      x = Clamp<T>(y[k], clampReal) * reciprocal;
    }
    y[k] = x;
    if (IsZero(x)) continue;
    for (int e = f.columnStart[k]; e < f.diagonalEntry[k]; ++e) y[f.entryStepRow[e]] -= lu[e] * x;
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
    MatrixElement* element;
  };
  std::vector<Placed> placed;
  placed.reserve(m.elements.size());
  for (MatrixElement& e : m.elements)
    placed.push_back({stepOfCol[e.ColumnIndex - 1], f.stepOfRow[e.RowIndex - 1], &e});
  std::sort(placed.begin(), placed.end(),
            [](const Placed& a, const Placed& b) { return a.step != b.step ? a.step < b.step : a.row < b.row; });
  const int count = static_cast<int>(placed.size());
  f.columnStart.assign(n + 1, 0);
  f.diagonalEntry.assign(n, -1);
  f.entryStepRow.resize(count);
  f.entrySource.resize(count);
  for (int i = 0; i < count; ++i) {
    f.entryStepRow[i] = placed[i].row;
    f.entrySource[i] = placed[i].element;
    ++f.columnStart[placed[i].step + 1];
    if (placed[i].row == placed[i].step) f.diagonalEntry[placed[i].step] = i;
  }
  std::partial_sum(f.columnStart.begin(), f.columnStart.end(), f.columnStart.begin());
  f.realFactors.assign(count, 0.0);
  f.complexFactors.assign(count, {});
  f.realWork.assign(n, 0.0);
  f.complexWork.assign(n, {});
  MarkDenseSteps(f, n);
}

int FactorWithOrder(SparseMatrix& m) {
  m.IsFactored = false;
  return m.ComplexMode ? FactorColumns<std::complex<double>>(m) : FactorColumns<double>(m);
}

void SolveWithFactors(SparseMatrix& m, const double* rhs, double* solution) {
  FactorStructure& f = m.factors;
  const int n = static_cast<int>(f.rowOfStep.size());
  const int last = m.LargestExternal;
  if (m.ComplexMode) {
    std::vector<std::complex<double>>& y = f.complexWork;
    for (int ext = 1; ext <= last; ++ext) {
      const int row = m.RowOfExternal[ext];
      if (row > 0) y[f.stepOfRow[row - 1]] = {rhs[2 * ext], rhs[2 * ext + 1]};
    }
    Substitute(f, y, false);
    for (int k = 0; k < n; ++k) {
      const int ext = m.ExternalOfColumn[f.colOfStep[k] + 1];
      solution[2 * ext] = y[k].real();
      solution[2 * ext + 1] = y[k].imag();
      y[k] = {};
    }
    return;
  }
  std::vector<double>& y = f.realWork;
  for (int ext = 1; ext <= last; ++ext) {
    const int row = m.RowOfExternal[ext];
    if (row > 0) y[f.stepOfRow[row - 1]] = rhs[ext];
  }
  Substitute(f, y, true);
  for (int k = 0; k < n; ++k) {
    solution[m.ExternalOfColumn[f.colOfStep[k] + 1]] = y[k];
    y[k] = 0;
  }
}
