#pragma once
// The width of a text in a fixed-pitch font: what lines up columns of plain
// text. Standard library only.

#include <cstddef>
#include <string_view>

namespace text {

// The characters of a UTF-8 text as shown, one column each: its code points
// without the combining marks (U+0300 to U+036F) that sit on the one before
// ("Dämpfung" is 8 wide, in either of its spellings).
inline std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        const bool combining = i + 1 < utf8.size() && ((byte == 0xCC && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ||
                                                       (byte == 0xCD && static_cast<unsigned char>(utf8[i + 1]) < 0xB0));
        width += combining ? 0 : 1;
    }
    return width;
}

}  // namespace text
