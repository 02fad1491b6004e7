#pragma once
// Zeroed arrays held in a variable. A block of records or numbers is a
// std::vector; these keep the operations by which the program gives such a
// variable a fresh zeroed block, grows it with a zeroed tail, or gives it a
// two-dimensional table.

#include <cstddef>
#include <span>
#include <vector>

// Replaces the variable's block by count zeroed elements (none when count is 0).
template <class T>
void AllocZeroedArray(std::vector<T>& var, std::size_t count) {
  var.assign(count, T{});
}

// Grows (or shrinks) the block to newCount elements, keeping the old ones and
// zeroing the added ones.
template <class T>
void ResizeHeapBlockZeroed(std::vector<T>& var, std::size_t newCount) {
  var.resize(newCount, T{});
}

// A table of rows x columns elements in one block; row i begins at element
// i x columns.
template <class T>
class Array2D {
 public:
  std::span<T> operator[](std::size_t row) { return std::span<T>(data_).subspan(row * columns_, columns_); }
  std::span<const T> operator[](std::size_t row) const {
    return std::span<const T>(data_).subspan(row * columns_, columns_);
  }
  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return columns_; }
  bool IsNull() const { return data_.empty(); }

  template <class U>
  friend void Alloc2DArray(Array2D<U>& var, std::size_t columns, std::size_t rows);
  template <class U>
  friend void Free2DArray(Array2D<U>& var);

 private:
  std::vector<T> data_;
  std::size_t rows_ = 0;
  std::size_t columns_ = 0;
};

// Replaces the table by a zeroed one of the given size.
template <class T>
void Alloc2DArray(Array2D<T>& var, std::size_t columns, std::size_t rows) {
  var.data_.assign(columns * rows, T{});
  var.columns_ = columns;
  var.rows_ = rows;
}

template <class T>
void Free2DArray(Array2D<T>& var) {
  var.data_ = std::vector<T>();
  var.columns_ = 0;
  var.rows_ = 0;
}
