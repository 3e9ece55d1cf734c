// Code page 437, the character set of every text of the dialog, and its UTF-8 forms.
#pragma once

// The UTF-8 bytes of the CP437 character c (0x80 to 0xFF), NUL-ended; 2 or 3 bytes.
const char* cp437ToUtf8(unsigned char c);

// A plain ASCII stand-in for the CP437 character c (0x80 to 0xFF), NUL-ended, 1 to 3
// characters: "u" for ù, "+" for a corner of a frame, "1/2" for ½.
const char* cp437ToAscii(unsigned char c);
