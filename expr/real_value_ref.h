#pragma once
// Where a real value that an expression reads lies. Record fields and the
// run variables keep their place while the expression lives; the node
// voltages and integration states are entries of the engine's vectors, which
// a sizing of the engine may move, so those are found by vector and entry at
// every read and never kept as an address.

#include <cstddef>
#include <vector>

struct RealValueRef {
  RealValueRef() = default;
  // A double that keeps its place for as long as the expression reads it.
  RealValueRef(const double* fixed) : fixed_(fixed) {}  // NOLINT: a field's address is its place
  // The entry of a vector that may be reallocated.
  static RealValueRef Entry(const std::vector<double>& vector, int index) {
    RealValueRef ref;
    ref.vector_ = &vector;
    ref.index_ = index;
    return ref;
  }

  // The value's present place; null for none (ground, or an entry that the
  // vector does not hold now).
  const double* Address() const {
    if (vector_ == nullptr) return fixed_;
    return index_ >= 0 && static_cast<std::size_t>(index_) < vector_->size() ? vector_->data() + index_ : nullptr;
  }
  double Read() const {
    const double* at = Address();
    return at != nullptr ? *at : 0.0;
  }
  // The vector and entry read, or null for a fixed place.
  const std::vector<double>* Vector() const { return vector_; }
  int Index() const { return index_; }
  // The same place: the same double, or the same entry of the same vector.
  bool operator==(const RealValueRef&) const = default;

 private:
  const double* fixed_ = nullptr;
  const std::vector<double>* vector_ = nullptr;
  int index_ = 0;
};
