#include "page/renderer.h"

#include "page/run_text.h"

namespace tarq {

Renderer::~Renderer() = default;

const std::uint32_t* Renderer::HandleControl(std::int32_t& /*x*/, std::int32_t /*originX*/,
                                             std::int32_t /*originY*/,
                                             const std::uint32_t* control) {
    if (*control & kControlEnd) {
        return nullptr;
    }
    return control + 1;
}

void Renderer::DrawRuns(std::int32_t originX, std::int32_t originY, const std::uint32_t* runs) {
    if (!runs) {
        return;
    }
    std::int32_t x = originX;
    std::int32_t y = originY;
    const std::uint32_t* word = runs;
    for (;;) {
        const std::uint32_t header = *word;
        if (IsControlWord(header)) {
            word = HandleControl(x, originX, originY, word);
            if (!word) {
                return;
            }
            continue;
        }
        ++word;
        // Run positions are relative to the origin; an origin near the ends of the page-unit
        // range keeps them at the range's end instead of wrapping.
        x = originX;
        if (header & kRunHasX) {
            x = ClampToPageUnits(std::int64_t{originX} + static_cast<std::int32_t>(*word++));
        }
        if (header & kRunHasY) {
            y = ClampToPageUnits(std::int64_t{originY} + static_cast<std::int32_t>(*word++));
        }
        RenderText(x, y, header & ~kRunFlagMask, word);
        if (header & kRunLast) {
            return;
        }
        word += RunFurtherCount(header);
    }
}

} // namespace tarq
