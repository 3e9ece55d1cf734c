// The text of the input as the dialog reads it, a byte at a time. A byte-order mark at its
// very start tells how a Windows editor or PowerShell wrote a script of answers: the UTF-8
// mark is skipped, and after a UTF-16 one (little- or big-endian) every character is handed
// on as its UTF-8 bytes, so that both read as the same script saved without a mark. Without
// a mark every byte goes through as it is.
#pragma once

#include <cstdint>

struct InputText {
    enum class Form : int8_t { unread, bytes, utf16le, utf16be };
    Form form = Form::unread;
    // Bytes read ahead for the mark, or one character decoded, not yet handed on: at most
    // the three bytes of the UTF-8 mark, or the four of a character beyond U+FFFF.
    unsigned char ready[4] = {};
    int16_t readyFrom = 0, readyTo = 0;
    // A UTF-16 unit read after a high surrogate that it could not pair with, or -1.
    int32_t unitRead = -1;
};

// The next byte of the text, or EOF at its end; readByte reads the input's own bytes and
// gives EOF at their end.
int nextTextByte(InputText& text, int (*readByte)());
