#pragma once

// Windows-1252, the code page of every catalogue text and of the character codes the fonts
// are read and drawn in. Plain functions over one table, free of any library, so the font
// source, the drawing device and the text output agree on every code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarq {

// The Unicode code point of a Windows-1252 character code. Codes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as the
// system's own code page conversion does, so a face lacking them reports its missing glyph.
char32_t Windows1252ToUnicode(std::uint8_t code);

// The character code of a code point, the reverse of Windows1252ToUnicode (so the C1 controls
// of the undefined codes come back as those codes); empty for a code point the code page
// cannot show, such as U+0080 or U+FFFD.
std::optional<std::uint8_t> UnicodeToWindows1252(char32_t codePoint);

// Catalogue text as UTF-8, for everything the tool prints, code by code as
// Windows1252ToUnicode maps it.
std::string Windows1252ToUtf8(std::string_view text);

} // namespace tarq
