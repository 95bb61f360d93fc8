// Values of a function of one real at the points a search has met, kept while one call of
// the search runs: the line-contact end searches come back to the same points (the root
// finder's start and bracket ends, the previous ends, the roller ends) and read the
// interference there from the table. A point is the same when x has the same bits (a zero of
// the other sign is another point). Slots are taken by a hash of the bits; a point whose slot
// another point has taken since is not found and is evaluated again.
#pragma once

#include <bit>
#include <cstdint>

class ProbeTable {
 public:
  static constexpr int bits = 7, size = 1 << bits;

  // Forgets every point: the frames the values were formed in have changed.
  void newcall() { ++call_; }

  // The value met at x in this call, if it is still in the table.
  bool find(double x, double& value) const {
    const auto key = std::bit_cast<std::uint64_t>(x);
    const Entry& e = entry_[slot(key)];
    if (e.call != call_ || e.key != key) return false;
    value = e.value;
    return true;
  }

  void put(double x, double value) {
    const auto key = std::bit_cast<std::uint64_t>(x);
    entry_[slot(key)] = {key, call_, value};
  }

  // Enters the points among x[0..n-1] (n at most max) not yet met, with the values that
  // batch(m, xs, gs) forms for them together (it returns false when it formed none: the
  // points stay unmet). A point given twice is formed once.
  template <int max, class Batch>
  void fill(int n, const double* x, Batch batch) {
    double xv[max], gv[max];
    std::uint64_t kv[max];
    int m = 0;
    for (int p = 0; p < n; ++p) {
      const auto key = std::bit_cast<std::uint64_t>(x[p]);
      Entry& e = entry_[slot(key)];
      if (e.call == call_ && e.key == key) continue;  // met, or earlier in the list
      e.key = key;                                    // its value follows below
      e.call = call_;
      kv[m] = key;
      xv[m++] = x[p];
    }
    if (m == 0) return;
    const bool formed = batch(m, xv, gv);
    for (int q = 0; q < m; ++q) {
      Entry& e = entry_[slot(kv[q])];
      if (e.key != kv[q]) continue;  // slot taken by a later point of the list
      if (formed)
        e.value = gv[q];
      else
        e.call = 0;
    }
  }

 private:
  struct Entry {
    std::uint64_t key = 0, call = 0;  // bits of x, call that met it
    double value = 0.0;
  };
  static int slot(std::uint64_t key) { return int((key * 0x9E3779B97F4A7C15ull) >> (64 - bits)); }
  std::uint64_t call_ = 1;  // number of the current call
  Entry entry_[size];
};
