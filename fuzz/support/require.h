#pragma once

// Stops the fuzz run at a broken expectation, so libFuzzer keeps the input that broke it.

namespace tarq::fuzz {

inline void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace tarq::fuzz
