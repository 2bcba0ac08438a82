/*
 * Goes over a text once to collect its tags and part elements, prefetching each number's slot, and
 * then looks the numbers up with the probes kept from that pass.
 */
#include "lookup/part_element_lookup.h"

#include "lookup/part_elements.h"

namespace tarq {

const std::vector<PartElementHit>& PartElementLookup::Find(std::string_view text) {
    elements_.clear();
    hits_.clear();
    tags_.listings.clear();
    tags_.applications.clear();
    ForEachUsageTag(text, [&](UsageTag tag, std::size_t position, std::string_view number) {
        if (tag != UsageTag::kPartElement) {
            UsageTags::Add(tags_, tag, position);
            return;
        }
        const PartNumberTable::Probe probe = PartNumberTable::ProbeOf(number);
        table_.Prefetch(probe);
        elements_.push_back({number, position, probe});
    });
    for (const Element& element : elements_) {
        const std::span<const std::uint32_t> parts = table_.Find(element.number, element.probe);
        // The number is a view into text, so the pointer difference is its offset: a two-character
        // number at offset 7 has its closing quote at 9 and gives 10.
        if (!parts.empty())
            hits_.push_back({element.position,
                             static_cast<std::size_t>(element.number.data() - text.data()) +
                                 element.number.size() + 1,
                             parts});
    }
    return hits_;
}

} // namespace tarq
