/*
 * Adds up text sizes over the usage walks; a text visited twice counts twice, an unreadable one
 * not at all.
 */
#include "bench/common/walked_texts.h"

namespace tarq::bench {

std::int64_t WalkedTextBytes(Catalog& catalog) {
    std::int64_t bytes = 0;
    ForEachWalkedText(catalog, [&](int, int, int, int, const std::string& text) {
        bytes += static_cast<std::int64_t>(text.size());
    });
    return bytes;
}

} // namespace tarq::bench
