#pragma once

// Wall-clock timing of one piece of work, for benchmarks that report a ratio of two timings.

#include <chrono>

namespace tarq::bench {

// How many seconds `work()` took, on the steady clock.
template <typename Work> double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace tarq::bench
