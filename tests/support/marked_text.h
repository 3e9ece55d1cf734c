// A script of answers as Windows editors and PowerShell save it: with the UTF-8
// byte-order mark, or in UTF-16 with its mark in either byte order.
#pragma once

#include <string>

inline std::string withUtf8Mark(const std::string& text) { return "\xEF\xBB\xBF" + text; }

// The UTF-16 units of the text, each written in the byte order asked for, after the mark;
// the text is ASCII, or UTF-16 units given as char16_t.
inline std::string inUtf16(const std::u16string& text, bool littleEndian) {
    std::string bytes;
    for (char16_t unit : u"\uFEFF" + text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

inline std::u16string units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }
