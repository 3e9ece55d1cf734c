#include "console/words.h"

#include <cstdio>

#include "platform/console.h"

void readWord(char (&Input)[kInputSize]) {
    flushConsole();
    int c = nextInputByte();
    while (c != EOF && isSpazio(c)) c = nextInputByte();
    if (c == EOF) throw EndOfInput{};
    int16_t n = 0;
    bool rifiutata = false;
    for (; c != EOF && !isSpazio(c); c = nextInputByte()) {
        // A NUL would end the word early in Input: "1\0009999" would read as 1.
        if (c == '\0') rifiutata = true;
        if (n < kInputSize - 1)
            Input[n++] = static_cast<char>(c);
        else
            rifiutata = true;
    }
    if (c != EOF) keepInputByte(c);  // the blank that ends a word stays in the input
    // A longer word is refused whole: cut, a number would read as a different number.
    Input[rifiutata ? 0 : n] = '\0';
}
