/*
 * Keeps the holder count in step as texts are copied, moved and dropped. The count is a plain
 * integer, so holders on different threads need outside locking.
 */
#include "page/run_text.h"

#include <algorithm>
#include <utility>

namespace tarq {

RunText::RunText(std::span<const std::uint32_t> words) {
    if (words.empty()) {
        return;
    }
    block_ = new std::uint32_t[words.size() + 1];
    block_[0] = 1;
    std::copy(words.begin(), words.end(), block_ + 1);
    size_ = words.size();
}

RunText::RunText(const RunText& other) : block_(other.block_), size_(other.size_) {
    if (block_) {
        ++block_[0];
    }
}

RunText::RunText(RunText&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), size_(std::exchange(other.size_, 0)) {}

RunText& RunText::operator=(const RunText& other) {
    // Covers self-assignment too: releasing first could free the block about to be shared.
    if (block_ == other.block_) {
        return *this;
    }
    Release();
    block_ = other.block_;
    size_ = other.size_;
    if (block_) {
        ++block_[0];
    }
    return *this;
}

RunText& RunText::operator=(RunText&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    // If both texts share a block, this drops one count and the other's is taken over, so 2
    // becomes 1.
    Release();
    block_ = std::exchange(other.block_, nullptr);
    size_ = std::exchange(other.size_, 0);
    return *this;
}

RunText::~RunText() {
    Release();
}

void RunText::Release() {
    if (block_ && --block_[0] == 0) {
        delete[] block_;
    }
    block_ = nullptr;
    size_ = 0;
}

} // namespace tarq
