/*
 * Drains a string stream into a string, stripping all trailing line ends while keeping inner ones.
 */
#include "catalogue/diagnostic_capture.h"

namespace tarq {

std::string TakeDiagnostic(std::ostringstream& stream) {
    std::string text = stream.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    stream.str("");
    return text;
}

} // namespace tarq
