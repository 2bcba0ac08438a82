#pragma once

#include <string>
#include <string_view>

namespace tarq::cli {

// Catalogue text is Windows-1252; everything tarq prints is UTF-8. Bytes that the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Windows1252ToUtf8(std::string_view text);

} // namespace tarq::cli
