// A UTF-16 unit that cannot be read (a surrogate without its pair, an odd byte at the end)
// becomes U+FFFD, as a text editor shows it: the word it stands in is refused as any word
// of letters is.
#include "platform/input_text.h"

#include <cstdio>

namespace {

using Form = InputText::Form;

constexpr int32_t kReplacement = 0xFFFD;
constexpr int32_t kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kSurrogatesEnd = 0xE000;

void keep(InputText& t, int b) { t.ready[t.readyTo++] = static_cast<unsigned char>(b); }

int take(InputText& t) {
    int b = t.ready[t.readyFrom++];
    if (t.readyFrom == t.readyTo) t.readyFrom = t.readyTo = 0;
    return b;
}

// Reads the mark, if there is one, and forgets it; the bytes read that make no mark stay
// ready for the text.
Form readMark(InputText& t, int (*readByte)()) {
    int first = readByte();
    if (first == EOF) return Form::bytes;
    keep(t, first);
    if (first != 0xEF && first != 0xFF && first != 0xFE) return Form::bytes;
    int second = readByte();
    if (second == EOF) return Form::bytes;
    keep(t, second);
    Form form = first == 0xFF && second == 0xFE   ? Form::utf16le
                : first == 0xFE && second == 0xFF ? Form::utf16be
                                                  : Form::bytes;
    if (form == Form::bytes) {
        int third = first == 0xEF && second == 0xBB ? readByte() : EOF;
        if (third == EOF) return Form::bytes;
        keep(t, third);
        if (third != 0xBF) return Form::bytes;
    }
    t.readyFrom = t.readyTo = 0;
    return form;
}

// The next unit of UTF-16 text, or -1 at its end.
int32_t readUnit(InputText& t, int (*readByte)()) {
    if (t.unitRead >= 0) {
        int32_t unit = t.unitRead;
        t.unitRead = -1;
        return unit;
    }
    int first = readByte();
    if (first == EOF) return -1;
    int second = readByte();
    if (second == EOF) return kReplacement;
    return t.form == Form::utf16le ? first | second << 8 : first << 8 | second;
}

void keepUtf8(InputText& t, int32_t c) {
    if (c < 0x80) {
        keep(t, c);
    } else if (c < 0x800) {
        keep(t, 0xC0 | c >> 6);
        keep(t, 0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        keep(t, 0xE0 | c >> 12);
        keep(t, 0x80 | (c >> 6 & 0x3F));
        keep(t, 0x80 | (c & 0x3F));
    } else {
        keep(t, 0xF0 | c >> 18);
        keep(t, 0x80 | (c >> 12 & 0x3F));
        keep(t, 0x80 | (c >> 6 & 0x3F));
        keep(t, 0x80 | (c & 0x3F));
    }
}

// The next character of UTF-16 text, made ready as its UTF-8 bytes; false at the end.
bool decodeCharacter(InputText& t, int (*readByte)()) {
    int32_t c = readUnit(t, readByte);
    if (c < 0) return false;
    if (c >= kHighSurrogates && c < kLowSurrogates) {
        int32_t low = readUnit(t, readByte);
        if (low >= kLowSurrogates && low < kSurrogatesEnd) {
            c = 0x10000 + ((c - kHighSurrogates) << 10) + (low - kLowSurrogates);
        } else {
            t.unitRead = low;
            c = kReplacement;
        }
    } else if (c >= kLowSurrogates && c < kSurrogatesEnd) {
        c = kReplacement;
    }
    keepUtf8(t, c);
    return true;
}

}  // namespace

int nextTextByte(InputText& t, int (*readByte)()) {
    if (t.form == Form::unread) t.form = readMark(t, readByte);
    if (t.readyFrom < t.readyTo) return take(t);
    if (t.form == Form::bytes) return readByte();
    return decodeCharacter(t, readByte) ? take(t) : EOF;
}
