// Arrays that keep the bounds the program's records are described with: an array sized
// "0..n" holds n + 1 elements and element 0 is usually unused.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qv {

// Sizes `v` to 0..upper and clears every element.
template <class T>
void redim(std::vector<T>& v, long upper) {
    v.assign(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1, T{});
}

// Sizes `v` to 0..upper keeping the elements that stay inside the new bounds.
template <class T>
void redimPreserve(std::vector<T>& v, long upper) {
    v.resize(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1);
}

}  // namespace qv

namespace qv {

// A two-dimensional array sized (0..n1, 0..n2), contiguous, indexed a(i, j).
template <class T>
class Array2 {
public:
    Array2() = default;
    Array2(long upper1, long upper2) { redim(upper1, upper2); }
    // Sizes the array to (0..upper1, 0..upper2) with every element cleared.
    void redim(long upper1, long upper2) {
        n1_ = upper1 < 0 ? 0 : upper1 + 1;
        n2_ = upper2 < 0 ? 0 : upper2 + 1;
        data_.assign(static_cast<std::size_t>(n1_ * n2_), T{});
    }
    T& operator()(long i, long j) { return data_[static_cast<std::size_t>(i * n2_ + j)]; }
    const T& operator()(long i, long j) const {
        return data_[static_cast<std::size_t>(i * n2_ + j)];
    }
    long upper1() const { return n1_ - 1; }
    long upper2() const { return n2_ - 1; }
    bool empty() const { return data_.empty(); }
    void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
    T* row(long i) { return data_.data() + i * n2_; }
    const T* row(long i) const { return data_.data() + i * n2_; }

private:
    long n1_ = 0, n2_ = 0;
    std::vector<T> data_;
};

// A three-dimensional array sized (0..n1, 0..n2, 0..n3), contiguous, indexed a(i, j, k).
template <class T>
class Array3 {
public:
    Array3() = default;
    Array3(long upper1, long upper2, long upper3) { redim(upper1, upper2, upper3); }
    void redim(long upper1, long upper2, long upper3) {
        n1_ = upper1 < 0 ? 0 : upper1 + 1;
        n2_ = upper2 < 0 ? 0 : upper2 + 1;
        n3_ = upper3 < 0 ? 0 : upper3 + 1;
        data_.assign(static_cast<std::size_t>(n1_ * n2_ * n3_), T{});
    }
    T& operator()(long i, long j, long k) {
        return data_[static_cast<std::size_t>((i * n2_ + j) * n3_ + k)];
    }
    const T& operator()(long i, long j, long k) const {
        return data_[static_cast<std::size_t>((i * n2_ + j) * n3_ + k)];
    }
    long upper1() const { return n1_ - 1; }
    long upper2() const { return n2_ - 1; }
    long upper3() const { return n3_ - 1; }
    bool empty() const { return data_.empty(); }
    void fill(const T& v) { std::fill(data_.begin(), data_.end(), v); }
    T* row(long i, long j) { return data_.data() + (i * n2_ + j) * n3_; }
    const T* row(long i, long j) const { return data_.data() + (i * n2_ + j) * n3_; }

private:
    long n1_ = 0, n2_ = 0, n3_ = 0;
    std::vector<T> data_;
};

}  // namespace qv
