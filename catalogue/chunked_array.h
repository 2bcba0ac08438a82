#pragma once

// A sequence that grows in chunks of fixed capacity: appending never moves what is there
// already, so a large one is written once, and memory is taken only as it is used.

#include <cstddef>
#include <vector>

namespace tarq {

template <typename T, std::size_t kChunkSize> class ChunkedArray {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    const T& operator[](std::size_t index) const {
        return chunks_[index / kChunkSize][index % kChunkSize];
    }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    T& emplace_back() {
        if (size_ % kChunkSize == 0 && chunks_.size() == size_ / kChunkSize)
            chunks_.emplace_back().reserve(kChunkSize);
        ++size_;
        return chunks_[(size_ - 1) / kChunkSize].emplace_back();
    }
    void pop_back() {
        --size_;
        chunks_[size_ / kChunkSize].pop_back();
    }

private:
    std::vector<std::vector<T>> chunks_;
    std::size_t size_ = 0;
};

} // namespace tarq
