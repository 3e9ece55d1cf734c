// The upper half of code page 437 in UTF-8. The lower half is ASCII and goes out as it is.
#include "platform/cp437.h"

#include <cassert>

namespace {

// Entry n is the character 0x80 + n.
constexpr const char* kUpperHalf[128] = {
    "\xC3\x87",     "\xC3\xBC",     "\xC3\xA9",     "\xC3\xA2",
    "\xC3\xA4",     "\xC3\xA0",     "\xC3\xA5",     "\xC3\xA7",  // 0x80
    "\xC3\xAA",     "\xC3\xAB",     "\xC3\xA8",     "\xC3\xAF",
    "\xC3\xAE",     "\xC3\xAC",     "\xC3\x84",     "\xC3\x85",  // 0x88
    "\xC3\x89",     "\xC3\xA6",     "\xC3\x86",     "\xC3\xB4",
    "\xC3\xB6",     "\xC3\xB2",     "\xC3\xBB",     "\xC3\xB9",  // 0x90
    "\xC3\xBF",     "\xC3\x96",     "\xC3\x9C",     "\xC2\xA2",
    "\xC2\xA3",     "\xC2\xA5",     "\xE2\x82\xA7", "\xC6\x92",  // 0x98
    "\xC3\xA1",     "\xC3\xAD",     "\xC3\xB3",     "\xC3\xBA",
    "\xC3\xB1",     "\xC3\x91",     "\xC2\xAA",     "\xC2\xBA",  // 0xA0
    "\xC2\xBF",     "\xE2\x8C\x90", "\xC2\xAC",     "\xC2\xBD",
    "\xC2\xBC",     "\xC2\xA1",     "\xC2\xAB",     "\xC2\xBB",  // 0xA8
    "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x94\x82",
    "\xE2\x94\xA4", "\xE2\x95\xA1", "\xE2\x95\xA2", "\xE2\x95\x96",  // 0xB0
    "\xE2\x95\x95", "\xE2\x95\xA3", "\xE2\x95\x91", "\xE2\x95\x97",
    "\xE2\x95\x9D", "\xE2\x95\x9C", "\xE2\x95\x9B", "\xE2\x94\x90",  // 0xB8
    "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\xAC", "\xE2\x94\x9C",
    "\xE2\x94\x80", "\xE2\x94\xBC", "\xE2\x95\x9E", "\xE2\x95\x9F",  // 0xC0
    "\xE2\x95\x9A", "\xE2\x95\x94", "\xE2\x95\xA9", "\xE2\x95\xA6",
    "\xE2\x95\xA0", "\xE2\x95\x90", "\xE2\x95\xAC", "\xE2\x95\xA7",  // 0xC8
    "\xE2\x95\xA8", "\xE2\x95\xA4", "\xE2\x95\xA5", "\xE2\x95\x99",
    "\xE2\x95\x98", "\xE2\x95\x92", "\xE2\x95\x93", "\xE2\x95\xAB",  // 0xD0
    "\xE2\x95\xAA", "\xE2\x94\x98", "\xE2\x94\x8C", "\xE2\x96\x88",
    "\xE2\x96\x84", "\xE2\x96\x8C", "\xE2\x96\x90", "\xE2\x96\x80",  // 0xD8
    "\xCE\xB1",     "\xC3\x9F",     "\xCE\x93",     "\xCF\x80",
    "\xCE\xA3",     "\xCF\x83",     "\xC2\xB5",     "\xCF\x84",  // 0xE0
    "\xCE\xA6",     "\xCE\x98",     "\xCE\xA9",     "\xCE\xB4",
    "\xE2\x88\x9E", "\xCF\x86",     "\xCE\xB5",     "\xE2\x88\xA9",  // 0xE8
    "\xE2\x89\xA1", "\xC2\xB1",     "\xE2\x89\xA5", "\xE2\x89\xA4",
    "\xE2\x8C\xA0", "\xE2\x8C\xA1", "\xC3\xB7",     "\xE2\x89\x88",  // 0xF0
    "\xC2\xB0",     "\xE2\x88\x99", "\xC2\xB7",     "\xE2\x88\x9A",
    "\xE2\x81\xBF", "\xC2\xB2",     "\xE2\x96\xA0", "\xC2\xA0",  // 0xF8
};

}  // namespace

const char* cp437ToUtf8(unsigned char c) {
    assert(c >= 0x80);
    return kUpperHalf[c - 0x80];
}

namespace {

// Plain ASCII for a terminal whose character set has no form of the character: the
// letter without its accent, the look of the line drawings. Entry n is 0x80 + n.
constexpr const char* kUpperHalfAscii[128] = {
    "C", "u",  "e",  "a",   "a",   "a", "a",  "c",   // 0x80 Ç ü é â ä à å ç
    "e", "e",  "e",  "i",   "i",   "i", "A",  "A",   // 0x88 ê ë è ï î ì Ä Å
    "E", "ae", "AE", "o",   "o",   "o", "u",  "u",   // 0x90 É æ Æ ô ö ò û ù
    "y", "O",  "U",  "c",   "L",   "Y", "Pt", "f",   // 0x98 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a", "i",  "o",  "u",   "n",   "N", "a",  "o",   // 0xA0 á í ó ú ñ Ñ ª º
    "?", "-",  "-",  "1/2", "1/4", "!", "<<", ">>",  // 0xA8 ¿ ⌐ ¬ ½ ¼ ¡ « »
    "#", "#",  "#",  "|",   "+",   "+", "+",  "+",   // 0xB0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    "+", "+",  "|",  "+",   "+",   "+", "+",  "+",   // 0xB8 ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "+", "+",  "+",  "+",   "-",   "+", "+",  "+",   // 0xC0 └ ┴ ┬ ├ ─ ┼ ╞ ╟
    "+", "+",  "+",  "+",   "+",   "-", "+",  "+",   // 0xC8 ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+", "+",  "+",  "+",   "+",   "+", "+",  "+",   // 0xD0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    "+", "+",  "+",  "#",   "#",   "#", "#",  "#",   // 0xD8 ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "a", "ss", "G",  "pi",  "S",   "s", "u",  "t",   // 0xE0 α ß Γ π Σ σ µ τ
    "F", "O",  "O",  "d",   "oo",  "f", "e",  "n",   // 0xE8 Φ Θ Ω δ ∞ φ ε ∩
    "=", "+-", ">=", "<=",  "|",   "|", "/",  "~",   // 0xF0 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    "o", ".",  ".",  "V",   "n",   "2", "#",  " ",   // 0xF8 ° ∙ · √ ⁿ ² ■ (no-break space)
};

}  // namespace

const char* cp437ToAscii(unsigned char c) {
    assert(c >= 0x80);
    return kUpperHalfAscii[c - 0x80];
}
