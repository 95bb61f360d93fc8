// Fixed-size arrays with 1-based indices stored column by column (first index fastest),
// so that a column of a matrix and a 3 x 3 frame matrix are contiguous in memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace kel {

[[noreturn]] inline void farray_index_fault(int dim, int index, int extent) {
  std::fprintf(stderr, "array index out of range: dimension %d, index %d, extent 1..%d\n", dim,
               index, extent);
  std::abort();
}

// FArray<T, N1, N2, ...>: a(i, j, ...) with 1 <= i <= N1, 1 <= j <= N2, ...
// Indices are checked when KEL_CHECK_BOUNDS is defined (test and sanitizer builds).
template <class T, int... Dims>
class FArray {
  static_assert(sizeof...(Dims) >= 1 && sizeof...(Dims) <= 5, "1 to 5 dimensions");
  static constexpr int dims_[sizeof...(Dims)] = {Dims...};
  static constexpr std::size_t size_ = (std::size_t(Dims) * ...);

 public:
  using value_type = T;
  static constexpr int rank = sizeof...(Dims);

  T v[size_]{};

  static constexpr std::size_t size() { return size_; }
  static constexpr int extent(int dim) { return dims_[dim - 1]; }

  template <class... I>
  T& operator()(I... idx) {
    return v[offset(idx...)];
  }
  template <class... I>
  const T& operator()(I... idx) const {
    return v[offset(idx...)];
  }

  // Pointer to the element at the given indices (start of a column when the leading indices are 1).
  template <class... I>
  T* at(I... idx) {
    return &v[offset(idx...)];
  }
  template <class... I>
  const T* at(I... idx) const {
    return &v[offset(idx...)];
  }

  T* data() { return v; }
  const T* data() const { return v; }
  T* begin() { return v; }
  T* end() { return v + size_; }
  const T* begin() const { return v; }
  const T* end() const { return v + size_; }

  void fill(const T& value) {
    for (auto& e : v) e = value;
  }

 private:
  template <class... I>
  static std::size_t offset(I... idx) {
    static_assert(sizeof...(I) == rank, "wrong number of indices");
    const int ix[rank] = {static_cast<int>(idx)...};
    std::size_t off = 0;
    std::size_t stride = 1;
    for (int d = 0; d < rank; ++d) {
#ifdef KEL_CHECK_BOUNDS
      if (ix[d] < 1 || ix[d] > dims_[d]) farray_index_fault(d + 1, ix[d], dims_[d]);
#endif
      off += std::size_t(ix[d] - 1) * stride;
      stride *= std::size_t(dims_[d]);
    }
    return off;
  }
};

}  // namespace kel
