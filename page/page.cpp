#include "page/page.h"

namespace tarq {

int Page::ApplyQuoteChange(int /*hint*/, PageRect& /*changedArea*/) {
    return 0;
}

int Page::Track(TrackingContext& /*context*/, int /*action*/) {
    return -1;
}

} // namespace tarq
