#include "lookup/usage_hit_window.h"

namespace tarq {

void UsageHitWindow::AddHit(const UsageHit& read, std::span<const std::uint32_t> parts) {
    const auto index = static_cast<std::uint32_t>(hits_.size());
    hits_.push_back(read);
    hitTexts_.push_back(static_cast<std::uint32_t>(vehicles_.size() - 1));
    for (const std::uint32_t part : parts)
        partHits_.push_back({part, index});
}

void UsageHitWindow::SortByPart() {
    // A counting sort, which keeps each part's hits in the order they were added. Counted
    // two places on, the sums make partStart_[p + 1] the start of part p, which placing its
    // hits moves on to their end, the start of part p + 1.
    partStart_.assign(parts_ + 2, 0);
    for (const PartHit& partHit : partHits_)
        ++partStart_[partHit.part + 2];
    for (std::size_t part = 0; part < parts_; ++part)
        partStart_[part + 2] += partStart_[part + 1];
    byPart_.resize(partHits_.size());
    for (const PartHit& partHit : partHits_)
        byPart_[partStart_[partHit.part + 1]++] = partHit.hit;
}

void UsageHitWindow::Clear() {
    vehicles_.clear();
    hits_.clear();
    hitTexts_.clear();
    partHits_.clear();
}

} // namespace tarq
