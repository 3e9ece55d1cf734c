// The words the user types: every answer is one whitespace-delimited word.
#pragma once

#include <cstdint>

// Thrown by readWord when the input has ended and no word could be read; the main menu
// loop catches it and ends the program as its choice 4 does.
struct EndOfInput {};

// Capacity of every word buffer: 49 characters and the NUL.
constexpr int16_t kInputSize = 50;

// The bytes that end a word: the blanks of the C locale.
constexpr bool isSpazio(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads the next whitespace-delimited word into Input. A word of more than 49 characters,
// or one with a NUL byte in it, is consumed whole and stored as the empty word, which
// every validated read refuses.
void readWord(char (&Input)[kInputSize]);
