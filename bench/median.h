#pragma once
// The median of a benchmark's runs: the figure a busy machine sways least, and the other
// quantiles of the same runs.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The value below which the share q of the values lie (q = 0.5: the median), between two
// values where it falls between them.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    const double part = at - static_cast<double>(below);
    return below + 1 < v.size() ? v[below] * (1 - part) + v[below + 1] * part : v[below];
}

inline double median(std::vector<double> v) { return quantile(std::move(v), 0.5); }
