#pragma once

// The hits of a run of listing texts, each read once (ReadUsageHit) while its text is at
// hand, then handed out part by part: a sweep that drives one collector per part reaches each
// collector and its rows once per run and in the order they lie in memory, rather than once
// per hit at a scattered place. Over the millions of hits of a catalogue, waiting for those
// scattered places is most of what driving the collectors hit by hit costs.

#include "lookup/usage_hit.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarq {

class UsageHitWindow {
public:
    // For the parts 0 to `parts` - 1.
    explicit UsageHitWindow(std::size_t parts) : parts_(parts) {}

    // Starts the hits of the next text, the text of `vehicle`.
    void AddText(const UsageVehicle& vehicle) { vehicles_.push_back(vehicle); }
    // A hit of the last text added, a hit of each of `parts` (indices below the window's part
    // count), in the order a hit-by-hit sweep gives it to them.
    void AddHit(const UsageHit& read, std::span<const std::uint32_t> parts);

    // The hits held, each counted once however many parts share it.
    std::size_t hits() const { return hits_.size(); }
    const UsageHit& hit(std::uint32_t index) const { return hits_[index]; }

    // Calls visit(part, vehicle, hits) for every part with hits held, in increasing part
    // order, once for each text it has hits in, in the order the texts were added; `hits` are
    // the indices (see hit()) of the part's hits in the text, in the order added. Then holds
    // nothing. Every part sees its hits in the order a hit-by-hit sweep gives them.
    template <typename Visit> void Drain(Visit&& visit) {
        SortByPart();
        for (std::size_t part = 0; part < parts_; ++part) {
            const std::uint32_t* first = byPart_.data() + partStart_[part];
            const std::uint32_t* const last = byPart_.data() + partStart_[part + 1];
            while (first != last) {
                const std::uint32_t text = hitTexts_[*first];
                const std::uint32_t* end = first + 1;
                while (end != last && hitTexts_[*end] == text)
                    ++end;
                visit(part, vehicles_[text],
                      std::span<const std::uint32_t>(first, static_cast<std::size_t>(end - first)));
                first = end;
            }
        }
        Clear();
    }

private:
    // A hit of one part.
    struct PartHit {
        std::uint32_t part;
        std::uint32_t hit;
    };

    // Fills partStart_ and byPart_ from partHits_.
    void SortByPart();
    void Clear();

    std::size_t parts_;
    std::vector<UsageVehicle> vehicles_;
    std::vector<UsageHit> hits_;
    std::vector<std::uint32_t> hitTexts_; // hit -> its text in vehicles_
    std::vector<PartHit> partHits_;       // in the order added
    // The hits of part p are byPart_[partStart_[p]] up to byPart_[partStart_[p + 1]].
    std::vector<std::size_t> partStart_;
    std::vector<std::uint32_t> byPart_;
};

} // namespace tarq
