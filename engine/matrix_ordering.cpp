#include "engine/matrix_ordering.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

double Magnitude(double v) { return std::fabs(v); }
double Magnitude(const std::complex<double>& v) { return std::fabs(v.real()) + std::fabs(v.imag()); }

// The active submatrix during ordering: nodes shared by row and column views.
// Rows and columns hold node indices of the entries not yet eliminated.
//
// Each position k pairs a row with a column; the element at that pair is the
// position's diagonal. Positions start as (k, k). A pivot off the diagonal, at
// (row of a, column of b), leaves the column of a and the row of b without
// partners; they become one position, so that the mirror element of the pivot
// (present wherever the structure is symmetric, as in nodal analysis) is a
// diagonal candidate again, as after the row and column exchanges of a
// classic sparse LU.
//
// Beside the lists it keeps what spares a step a walk over the whole matrix:
// the diagonal candidates sorted by product, and a stack of rows and columns
// that hold a single entry.
template <class T>
class ActiveSubmatrix {
 public:
  struct Node {
    int row;
    int col;
    T value;
  };

  ActiveSubmatrix(int n, const std::vector<OrderingEntry<T>>& entries)
      : rows_(n), cols_(n), rowActive_(n, 1), colActive_(n, 1), rowOf_(n), colOf_(n), positionOfRow_(n),
        positionOfCol_(n), diagonal_(n, -1), slot_(n, -1), queuedProduct_(n, -1) {
    for (int k = 0; k < n; ++k) rowOf_[k] = colOf_[k] = positionOfRow_[k] = positionOfCol_[k] = k;
    nodes_.reserve(entries.size() * 2);
    for (const auto& e : entries) AddNode(e.row, e.col, e.value);
    for (int i = 0; i < n; ++i) Touch(i, i);
    RefreshTouched();
  }

  int Size() const { return static_cast<int>(rows_.size()); }
  bool RowActive(int r) const { return rowActive_[r] != 0; }
  bool ColActive(int c) const { return colActive_[c] != 0; }
  const std::vector<int>& Row(int r) const { return rows_[r]; }
  const std::vector<int>& Column(int c) const { return cols_[c]; }
  const Node& At(int node) const { return nodes_[node]; }
  int Diagonal(int k) const { return diagonal_[k]; }

  // Positions whose diagonal holds an element, smallest product first.
  const std::set<std::pair<int64_t, int>>& DiagonalQueue() const { return queue_; }

  // Rows (2 i) and columns (2 i + 1) that held one entry when last touched;
  // an entry may be stale, so the reader checks it again.
  std::vector<int>& Singletons() { return singletons_; }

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

  // Eliminates the pivot's row and column from the submatrix; new positions
  // are appended to fills.
  void Eliminate(int pivotNode, std::vector<std::pair<int, int>>& fills) {
    const int p = nodes_[pivotNode].row;
    const int q = nodes_[pivotNode].col;
    const T pivot = nodes_[pivotNode].value;
    for (int a : cols_[q]) {
      const int i = nodes_[a].row;
      if (i != p) UpdateRow(i, nodes_[a].value / pivot, p, q, fills);
    }
    for (int b : rows_[p]) {
      Erase(cols_[nodes_[b].col], b);
      Touch(-1, nodes_[b].col);
    }
    for (int a : cols_[q]) {
      Erase(rows_[nodes_[a].row], a);
      Touch(nodes_[a].row, -1);
    }
    rows_[p].clear();
    cols_[q].clear();
    rowActive_[p] = 0;
    colActive_[q] = 0;
    PairLeftovers(p, q);
    RefreshTouched();
  }

 private:
  void AddNode(int row, int col, T value) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({row, col, value});
    rows_[row].push_back(index);
    cols_[col].push_back(index);
    if (positionOfRow_[row] == positionOfCol_[col]) diagonal_[positionOfRow_[row]] = index;
  }

  // The row of the pivot's column position and the column of the pivot's row
  // position are left; they form the row's position from now on.
  void PairLeftovers(int p, int q) {
    const int a = positionOfRow_[p];
    const int b = positionOfCol_[q];
    diagonal_[b] = -1;
    Touch(rowOf_[b], colOf_[b]);
    if (a == b) return;
    const int row = rowOf_[b];
    rowOf_[a] = row;
    positionOfRow_[row] = a;
    diagonal_[a] = Find(row, colOf_[a]);
    Touch(row, colOf_[a]);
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
      Touch(i, c);
    }
    for (int n : rows_[i]) slot_[nodes_[n].col] = -1;
  }

  // The node at (row, col), -1 when there is none; the shorter list is read.
  int Find(int row, int col) const {
    const bool byRow = rows_[row].size() <= cols_[col].size();
    for (int n : byRow ? rows_[row] : cols_[col])
      if (nodes_[n].row == row && nodes_[n].col == col) return n;
    return -1;
  }

  // Marks a row and a column (-1: none) whose counts changed in this step.
  void Touch(int row, int col) {
    if (row >= 0) touchedRows_.push_back(row);
    if (col >= 0) touchedCols_.push_back(col);
  }

  // Brings the diagonal queue and the singleton stack up to date for the
  // touched rows and columns.
  void RefreshTouched() {
    for (int r : touchedRows_) {
      if (rowActive_[r] && rows_[r].size() == 1) singletons_.push_back(2 * r);
      touchedPositions_.push_back(positionOfRow_[r]);
    }
    for (int c : touchedCols_) {
      if (colActive_[c] && cols_[c].size() == 1) singletons_.push_back(2 * c + 1);
      touchedPositions_.push_back(positionOfCol_[c]);
    }
    std::sort(touchedPositions_.begin(), touchedPositions_.end());
    touchedPositions_.erase(std::unique(touchedPositions_.begin(), touchedPositions_.end()),
                            touchedPositions_.end());
    for (int k : touchedPositions_) {
      const bool live = rowActive_[rowOf_[k]] && colActive_[colOf_[k]] && positionOfRow_[rowOf_[k]] == k &&
                        positionOfCol_[colOf_[k]] == k && diagonal_[k] >= 0;
      const int64_t product = live ? Product(rowOf_[k], colOf_[k]) : -1;
      if (product == queuedProduct_[k]) continue;
      if (queuedProduct_[k] >= 0) queue_.erase({queuedProduct_[k], k});
      if (product >= 0) queue_.insert({product, k});
      queuedProduct_[k] = product;
    }
    touchedRows_.clear();
    touchedCols_.clear();
    touchedPositions_.clear();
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
  std::vector<int> rowOf_;          // per position, its row
  std::vector<int> colOf_;          // per position, its column
  std::vector<int> positionOfRow_;  // inverse of rowOf_ for the rows still paired
  std::vector<int> positionOfCol_;
  std::vector<int> diagonal_;       // node of each position's diagonal, -1: none
  std::vector<int> slot_;  // per column, the node of the row being updated
  std::set<std::pair<int64_t, int>> queue_;
  std::vector<int64_t> queuedProduct_;  // -1: not queued
  std::vector<int> singletons_;
  std::vector<int> touchedRows_;
  std::vector<int> touchedCols_;
  std::vector<int> touchedPositions_;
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

// The relative threshold that a pivot within the fill bound must still pass.
constexpr double kFillFloor = 1e-3;

// An order whose fill-ins outnumber the matrix's entries this many times is
// given up and chosen again under the fill bound.
constexpr std::size_t kFillLimit = 40;

template <class T>
class PivotSearch {
 public:
  PivotSearch(ActiveSubmatrix<T>& m, double relLimit, double absLimit, bool fillBound)
      : m_(m), relLimit_(relLimit), absLimit_(absLimit), fillBound_(fillBound) {}

  // -1 when the remaining submatrix holds no nonzero element.
  int Find() {
    int node = SearchSingletons();
    if (node < 0) node = SearchDiagonal();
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

  // A row or column with a single entry: eliminating it makes no fill-in.
  // The latest first; those that fail the thresholds wait for a later step.
  int SearchSingletons() {
    std::vector<int>& stack = m_.Singletons();
    std::vector<int> failed;
    int found = -1;
    while (found < 0 && !stack.empty()) {
      const int code = stack.back();
      stack.pop_back();
      const int i = code / 2;
      const bool column = code % 2 != 0;
      if (column ? !m_.ColActive(i) || m_.Column(i).size() != 1 : !m_.RowActive(i) || m_.Row(i).size() != 1)
        continue;
      const int node = column ? m_.Column(i).front() : m_.Row(i).front();
      if (Acceptance(node) >= 0) {
        found = node;
      } else {
        failed.push_back(code);
      }
    }
    stack.insert(stack.end(), failed.rbegin(), failed.rend());
    return found;
  }

  // The smallest product first, taken from the products kept sorted. With
  // the fill bound a pivot must still pass the relative threshold, but not at
  // any price: when none that costs at most twice the smallest product
  // passes, the best of those that pass the fill floor is taken before one
  // far beyond them.
  int SearchDiagonal() const {
    const auto& queue = m_.DiagonalQueue();
    if (queue.empty()) return -1;
    const int64_t bound = fillBound_ ? 2 * queue.begin()->first : -1;
    const double floor = std::min(relLimit_, kFillFloor);
    Candidate best;
    Candidate withinBound;
    for (const auto& [product, k] : queue) {
      if (product > best.product) break;
      if (product > bound && best.node < 0 && withinBound.node >= 0) break;
      const int node = m_.Diagonal(k);
      const double magnitude = Magnitude(m_.At(node).value);
      if (magnitude <= absLimit_) continue;
      const double other = m_.LargestOtherInColumn(m_.At(node).col, node);
      const double ratio = magnitude / std::max(magnitude, other);
      if (magnitude > relLimit_ * other) {
        best.Offer(node, product, ratio);
        if (best.Enough()) break;
      } else if (product <= bound && magnitude > floor * other) {
        withinBound.Offer(node, product, ratio);
      }
    }
    return best.node >= 0 ? best.node : withinBound.node;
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

  ActiveSubmatrix<T>& m_;
  double relLimit_;
  double absLimit_;
  bool fillBound_;
};

template <class T>
int FirstActive(const ActiveSubmatrix<T>& m, bool rows) {
  for (int i = 0; i < m.Size(); ++i)
    if (rows ? m.RowActive(i) : m.ColActive(i)) return i;
  return -1;
}

// One order, or none (empty steps) when its fill-ins pass the limit.
template <class T>
PivotOrder OrderOnce(int n, const std::vector<OrderingEntry<T>>& entries, double relLimit, double absLimit,
                     bool fillBound) {
  PivotOrder order;
  ActiveSubmatrix<T> active(n, entries);
  PivotSearch<T> search(active, relLimit, absLimit, fillBound);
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
    if (!fillBound && order.fills.size() > kFillLimit * entries.size()) return PivotOrder{};
  }
  return order;
}

}  // namespace

// The threshold's own order first. Only where a high threshold (the relaxed
// PIVREL 1 of a rescue) makes it join whole neighbourhoods, and a ring of a
// thousand stages would fill in nearly dense, is it chosen again under the
// fill bound.
template <class T>
PivotOrder ChoosePivotOrder(int n, const std::vector<OrderingEntry<T>>& entries, double relLimit,
                            double absLimit) {
  PivotOrder order = OrderOnce(n, entries, relLimit, absLimit, false);
  if (order.singular || static_cast<int>(order.rowOfStep.size()) == n) return order;
  return OrderOnce(n, entries, relLimit, absLimit, true);
}

template PivotOrder ChoosePivotOrder<double>(int, const std::vector<OrderingEntry<double>>&, double,
                                             double);
template PivotOrder ChoosePivotOrder<std::complex<double>>(
    int, const std::vector<OrderingEntry<std::complex<double>>>&, double, double);
