#pragma once

#include <cstdint>

namespace tarq {

// The Unicode code point of a Windows-1252 character code. Codes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as the
// system's own code page conversion does, so a face lacking them reports its missing glyph.
char32_t Windows1252ToUnicode(std::uint8_t code);

} // namespace tarq
