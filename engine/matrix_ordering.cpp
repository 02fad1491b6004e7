#include "engine/matrix_ordering.h"

#include <algorithm>
#include <cmath>

namespace {

double Magnitude(double v) { return std::fabs(v); }
double Magnitude(const std::complex<double>& v) { return std::fabs(v.real()) + std::fabs(v.imag()); }

// The active submatrix during ordering: nodes shared by row and column views.
// Rows and columns hold node indices of the entries not yet eliminated.
template <class T>
class ActiveSubmatrix {
 public:
  struct Node {
    int row;
    int col;
    T value;
  };

  ActiveSubmatrix(int n, const std::vector<OrderingEntry<T>>& entries)
      : rows_(n), cols_(n), rowActive_(n, 1), colActive_(n, 1), slot_(n, -1) {
    nodes_.reserve(entries.size() * 2);
    for (const auto& e : entries) AddNode(e.row, e.col, e.value);
  }

  int Size() const { return static_cast<int>(rows_.size()); }
  bool RowActive(int r) const { return rowActive_[r] != 0; }
  bool ColActive(int c) const { return colActive_[c] != 0; }
  const std::vector<int>& Column(int c) const { return cols_[c]; }
  const Node& At(int node) const { return nodes_[node]; }

  int64_t Product(int row, int col) const {
    const int64_t p = static_cast<int64_t>(rows_[row].size() - 1) * static_cast<int64_t>(cols_[col].size() - 1);
    return std::min(p, kMaxMarkowitzProduct);
  }

  // The largest magnitude in the column other than the given node's.
  double LargestOtherInColumn(int col, int except) const {
    double largest = 0;
    for (int n : cols_[col])
      if (n != except) largest = std::max(largest, Magnitude(nodes_[n].value));
    return largest;
  }

  int FindInColumn(int col, int row) const {
    for (int n : cols_[col])
      if (nodes_[n].row == row) return n;
    return -1;
  }

  // Eliminates the pivot's row and column from the submatrix; new positions
  // are appended to fills.
  void Eliminate(int pivotNode, std::vector<std::pair<int, int>>& fills) {
    const int p = nodes_[pivotNode].row;
    const int q = nodes_[pivotNode].col;
    const T pivot = nodes_[pivotNode].value;
    const std::vector<int> pivotColumn = cols_[q];
    for (int a : pivotColumn) {
      const int i = nodes_[a].row;
      if (i == p) continue;
      UpdateRow(i, nodes_[a].value / pivot, p, q, fills);
    }
    for (int b : rows_[p]) Erase(cols_[nodes_[b].col], b);
    for (int a : cols_[q]) Erase(rows_[nodes_[a].row], a);
    rows_[p].clear();
    cols_[q].clear();
    rowActive_[p] = 0;
    colActive_[q] = 0;
  }

 private:
  void AddNode(int row, int col, T value) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({row, col, value});
    rows_[row].push_back(index);
    cols_[col].push_back(index);
  }

  // row i -= multiplier * row p, outside the pivot column.
  void UpdateRow(int i, T multiplier, int p, int q, std::vector<std::pair<int, int>>& fills) {
    for (int n : rows_[i]) slot_[nodes_[n].col] = n;
    for (int b : rows_[p]) {
      const int c = nodes_[b].col;
      if (c == q) continue;
      const T change = multiplier * nodes_[b].value;
      if (slot_[c] >= 0) {
        nodes_[slot_[c]].value -= change;
        continue;
      }
      AddNode(i, c, -change);
      slot_[c] = static_cast<int>(nodes_.size()) - 1;
      fills.emplace_back(i, c);
    }
    for (int n : rows_[i]) slot_[nodes_[n].col] = -1;
  }

  static void Erase(std::vector<int>& list, int node) {
    const auto it = std::find(list.begin(), list.end(), node);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  }

  std::vector<Node> nodes_;
  std::vector<std::vector<int>> rows_;
  std::vector<std::vector<int>> cols_;
  std::vector<char> rowActive_;
  std::vector<char> colActive_;
  std::vector<int> slot_;
};

// The best candidate of one search: smallest Markowitz product, then the
// largest ratio of its magnitude to its column's largest. A search may stop
// once the best product has 5 x product ties (100 at most): more candidates
// of that product would hardly be better, and a product of 0 cannot be.
struct Candidate {
  static constexpr int kMaxTies = 100;

  int node = -1;
  int64_t product = kMaxMarkowitzProduct + 1;
  double ratio = 0;
  int ties = 0;

  void Offer(int n, int64_t p, double r) {
    if (p < product) {
      node = n;
      product = p;
      ratio = r;
      ties = 1;
      return;
    }
    if (p != product) return;
    ++ties;
    if (r > ratio) {
      node = n;
      ratio = r;
    }
  }

  bool Enough() const { return node >= 0 && (product == 0 || ties >= kMaxTies || ties >= 5 * product); }
};

template <class T>
class PivotSearch {
 public:
  PivotSearch(const ActiveSubmatrix<T>& m, double relLimit, double absLimit)
      : m_(m), relLimit_(relLimit), absLimit_(absLimit) {}

  // -1 when the remaining submatrix holds no nonzero element.
  int Find() const {
    int node = SearchDiagonal();
    if (node < 0) node = SearchSubmatrix();
    if (node < 0) node = LargestElement();
    return node;
  }

 private:
  // Ratio of the node to its column's largest, or -1 when it fails the thresholds.
  double Acceptance(int node) const {
    const auto& e = m_.At(node);
    const double magnitude = Magnitude(e.value);
    if (magnitude <= absLimit_) return -1;
    const double other = m_.LargestOtherInColumn(e.col, node);
    if (magnitude <= relLimit_ * other) return -1;
    return magnitude / std::max(magnitude, other);
  }

  int SearchDiagonal() const {
    Candidate best;
    for (int i = 0; i < m_.Size(); ++i) {
      if (!m_.RowActive(i) || !m_.ColActive(i)) continue;
      const int64_t product = m_.Product(i, i);
      if (product > best.product) continue;
      const int node = m_.FindInColumn(i, i);
      if (node < 0) continue;
      const double ratio = Acceptance(node);
      if (ratio < 0) continue;
      best.Offer(node, product, ratio);
      if (best.Enough()) break;
    }
    return best.node;
  }

  int SearchSubmatrix() const {
    Candidate best;
    for (int c = 0; c < m_.Size(); ++c) {
      if (!m_.ColActive(c)) continue;
      for (int node : m_.Column(c)) {
        const int64_t product = m_.Product(m_.At(node).row, c);
        if (product > best.product) continue;
        const double ratio = Acceptance(node);
        if (ratio >= 0) best.Offer(node, product, ratio);
        if (best.Enough()) return best.node;
      }
    }
    return best.node;
  }

  int LargestElement() const {
    int best = -1;
    double largest = 0;
    for (int c = 0; c < m_.Size(); ++c) {
      if (!m_.ColActive(c)) continue;
      for (int node : m_.Column(c)) {
        const double magnitude = Magnitude(m_.At(node).value);
        if (magnitude > largest) {
          largest = magnitude;
          best = node;
        }
      }
    }
    return best;
  }

  const ActiveSubmatrix<T>& m_;
  double relLimit_;
  double absLimit_;
};

template <class T>
int FirstActive(const ActiveSubmatrix<T>& m, bool rows) {
  for (int i = 0; i < m.Size(); ++i)
    if (rows ? m.RowActive(i) : m.ColActive(i)) return i;
  return -1;
}

}  // namespace

template <class T>
PivotOrder ChoosePivotOrder(int n, const std::vector<OrderingEntry<T>>& entries, double relLimit,
                            double absLimit) {
  PivotOrder order;
  ActiveSubmatrix<T> active(n, entries);
  const PivotSearch<T> search(active, relLimit, absLimit);
  for (int step = 0; step < n; ++step) {
    const int pivot = search.Find();
    if (pivot < 0) {
      order.singular = true;
      order.failedRow = FirstActive(active, true);
      order.failedCol = FirstActive(active, false);
      return order;
    }
    order.rowOfStep.push_back(active.At(pivot).row);
    order.colOfStep.push_back(active.At(pivot).col);
    active.Eliminate(pivot, order.fills);
  }
  return order;
}

template PivotOrder ChoosePivotOrder<double>(int, const std::vector<OrderingEntry<double>>&, double,
                                             double);
template PivotOrder ChoosePivotOrder<std::complex<double>>(
    int, const std::vector<OrderingEntry<std::complex<double>>>&, double, double);
